#pragma once
// Crash-safe writes (reads go through engine/bounded_file.hpp).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quon::engine {

using Bytes = std::vector<std::uint8_t>;

struct IoResult {
    bool ok = true;
    std::string error;  // what failed and where, when !ok
    explicit operator bool() const { return ok; }
    static IoResult Fail(std::string message) { return {false, std::move(message)}; }
};

// Writes `data` to a new temporary file of a name no one else holds, in the same folder, syncs
// it, then renames it over `path` and syncs the folder. On any failure the old file is left as
// it was and the temporary file is removed. Only a regular file (or nothing) at `path` is
// replaced: a link, device, pipe or folder there is refused and left alone. The folder must
// exist; nothing is created but the file.
IoResult WriteFileAtomically(const std::filesystem::path& path, const Bytes& data);

// Appends `text` to the regular file at `path`, creating it (not its folder) when missing. It is
// opened without waiting and without following a link, so a pipe or a link put there is refused
// instead of holding the caller in open() or leading the bytes elsewhere.
IoResult AppendToFile(const std::filesystem::path& path, std::string_view text);

}  // namespace quon::engine
