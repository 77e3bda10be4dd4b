/*
 * Stores named files either in a directory on disk or in a map in memory, behind the same
 * interface. Every name that creates or renames a file is checked first, and failures come back as
 * results with a message. The disk folder hands whole-file reads and writes to the bounded reader
 * and the atomic writer, and does appends and renames itself; the memory folder mirrors its rules
 * and can simulate failing writes.
 */
#include "engine/data_folder.hpp"

#include <cstdlib>
#include <fstream>

#include "engine/bounded_file.hpp"

namespace quon::engine {

namespace fs = std::filesystem;

// An empty name would address the folder itself. An embedded NUL is refused because system calls
// end a path there, so the file opened would have a shorter name than the one checked.
bool DataFolder::IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

namespace {
IoResult BadName(std::string_view name) {
    return IoResult::Fail("'" + std::string(name) + "' is not a plain file name");
}

IoResult CannotRename(const std::string& from, const std::string& to, const std::string& why) {
    return IoResult::Fail("cannot rename '" + from + "' to '" + to + "': " + why);
}
}  // namespace

// A variable that is set but empty counts as unset. The last fallback is relative to the working
// directory.
fs::path DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "quon";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "quon";
    return fs::path("quon-data");
}

FileDataFolder::FileDataFolder(fs::path base) : base_(std::move(base)) {}

bool FileDataFolder::Exists(std::string_view name) const {
    // The error_code overload turns a failed lookup into false instead of an exception.
    std::error_code ec;
    return IsPlainFileName(name) && fs::is_regular_file(base_ / name, ec);
}

std::optional<Bytes> FileDataFolder::Read(std::string_view name, std::string* error) const {
    if (!IsPlainFileName(name)) {
        if (error) *error = BadName(name).error;
        return std::nullopt;
    }
    std::string problem;
    std::optional<Bytes> bytes = ReadBoundedBytes(base_ / name, kSavedGameFile, problem);
    // The caller's error string is written only on failure and otherwise keeps its old content.
    if (!bytes && error) *error = problem;
    return bytes;
}

IoResult FileDataFolder::Write(std::string_view name, const Bytes& data) {
    if (!IsPlainFileName(name)) return BadName(name);
    return WriteFileAtomically(base_ / name, data);
}

IoResult FileDataFolder::Append(std::string_view name, std::string_view text) {
    if (!IsPlainFileName(name)) return BadName(name);
    std::error_code ec;
    // The result is not checked here: if the folder is missing, the open below fails and is
    // reported.
    fs::create_directories(base_, ec);
    fs::path path = base_ / name;
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(text.data(), std::streamsize(text.size()));
    out.flush();
    // Stream failure sticks, so this one test covers open, write and flush. An append is not
    // atomic: after a failure part of the text may already be in the file.
    if (!out) return IoResult::Fail("cannot append to '" + path.string() + "'");
    return {};
}

IoResult FileDataFolder::Rename(std::string_view from, std::string_view to) {
    if (!IsPlainFileName(from)) return BadName(from);
    if (!IsPlainFileName(to)) return BadName(to);
    const fs::path source = base_ / from, target = base_ / to;
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) return CannotRename(source.string(), target.string(), "no such file");
    // Anything at all under the new name (a dangling link too) is left alone.
    if (fs::exists(fs::symlink_status(target, ec))) {
        return CannotRename(source.string(), target.string(), "that name is taken");
    }
    fs::rename(source, target, ec);
    if (ec) return CannotRename(source.string(), target.string(), ec.message());
    return {};
}

// Needs no name check, since a name that is not plain never gets into the map.
bool MemoryDataFolder::Exists(std::string_view name) const { return files_.find(name) != files_.end(); }

std::optional<Bytes> MemoryDataFolder::Read(std::string_view name, std::string* error) const {
    auto it = files_.find(name);
    if (it == files_.end()) {
        if (error) *error = "no file '" + std::string(name) + "'";
        return std::nullopt;
    }
    return it->second;
}

IoResult MemoryDataFolder::Write(std::string_view name, const Bytes& data) {
    if (!IsPlainFileName(name)) return BadName(name);
    // Comes after the name check, so a bad name is reported as such even while failures are
    // simulated.
    if (failWrites_) return IoResult::Fail("cannot write '" + std::string(name) + "': simulated failure");
    files_[std::string(name)] = data;
    return {};
}

IoResult MemoryDataFolder::Append(std::string_view name, std::string_view text) {
    if (!IsPlainFileName(name)) return BadName(name);
    if (failWrites_) return IoResult::Fail("cannot append to '" + std::string(name) + "': simulated failure");
    // Creates an empty entry when the name is new, as opening a disk file for append does.
    auto& file = files_[std::string(name)];
    file.insert(file.end(), text.begin(), text.end());
    return {};
}

IoResult MemoryDataFolder::Rename(std::string_view from, std::string_view to) {
    if (!IsPlainFileName(from)) return BadName(from);
    if (!IsPlainFileName(to)) return BadName(to);
    const std::string source(from), target(to);
    if (failWrites_) return CannotRename(source, target, "simulated failure");
    auto it = files_.find(from);
    if (it == files_.end()) return CannotRename(source, target, "no such file");
    if (files_.contains(to)) return CannotRename(source, target, "that name is taken");
    // Moves the map node under its new key without copying the bytes. The name must be free by
    // now: inserting a node whose key exists would fail and the bytes would be lost with it.
    auto node = files_.extract(it);
    node.key() = target;
    files_.insert(std::move(node));
    return {};
}

}  // namespace quon::engine
