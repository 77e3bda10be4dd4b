#pragma once

// Where the game's content is when no --content is given. An installed program keeps it at
// PREFIX/share/quon beside PREFIX/bin, so a copied or moved install still finds it; a program
// run from its build folder falls back to the source tree it was built from.

#include <filesystem>

namespace quon::engine {

// The content installed beside `program` (its folder's ../share/quon) when that is a folder,
// else `sourceContent`.
std::filesystem::path ContentBeside(const std::filesystem::path& program, const std::filesystem::path& sourceContent);

// The running program's own file (/proc/self/exe); empty when the system does not say.
std::filesystem::path RunningProgram();

// ContentBeside the running program.
std::filesystem::path DefaultContentFolder(const std::filesystem::path& sourceContent);

}  // namespace quon::engine
