#pragma once
// Whole-file reads and crash-safe writes.
#include <cstdint>
#include <filesystem>
#include <optional>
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

// The whole file, or nullopt (with `error` filled when given) when it cannot be read.
std::optional<Bytes> ReadWholeFile(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace quon::engine
