#pragma once
// Reads of files whose size nobody vouches for: only regular files are read, and never more than
// the cap of their kind, so a device, a FIFO or a huge file is an error instead of a hang or an
// exhausted memory.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/atomic_file.hpp"

namespace quon::engine {

// What a file is for, as errors name it, and the most bytes such a file may hold.
struct FileKind {
    std::string_view label;
    std::size_t cap;
};

inline constexpr FileKind kContentFile{"content file", std::size_t{16} << 20};
inline constexpr FileKind kSavedGameFile{"saved game", std::size_t{16} << 20};
inline constexpr FileKind kRecordingFile{"recording", std::size_t{64} << 20};
inline constexpr FileKind kPreferencesFile{"preferences file", std::size_t{64} << 10};

// The whole file, or nullopt with `error` saying why ("no such file", "not a regular file",
// "larger than the 16 MiB allowed for a content file", ...). The path is left for the caller to
// name. The size is checked before anything is read, and again while reading, since a file may
// grow or report no size (as /proc files do).
std::optional<std::string> ReadBoundedFile(const std::filesystem::path& path, std::size_t cap,
                                           std::string_view kindLabel, std::string& error);
std::optional<std::string> ReadBoundedFile(const std::filesystem::path& path, const FileKind& kind,
                                           std::string& error);
// The same, as bytes.
std::optional<Bytes> ReadBoundedBytes(const std::filesystem::path& path, const FileKind& kind, std::string& error);

// "16 MiB", "64 KiB", "100 bytes".
std::string DescribeSize(std::size_t bytes);

}  // namespace quon::engine
