#pragma once
// Crash-safe writes (reads go through engine/bounded_file.hpp).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quon::engine {

using Bytes = std::vector<std::uint8_t>;

struct IoResult {
    bool ok = true;
    std::string error;  // what failed and where, when !ok
    explicit operator bool() const { return ok; }
    static IoResult Fail(std::string message) { return {false, std::move(message)}; }
};

// Writes `data` to a temporary file in the same folder, flushes and syncs it, then renames it
// over `path` and syncs the folder. On any failure the old file is left as it was.
IoResult WriteFileAtomically(const std::filesystem::path& path, const Bytes& data);

}  // namespace quon::engine
