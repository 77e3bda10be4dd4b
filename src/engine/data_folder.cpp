/*
 * Keeps named byte files in one flat folder, either on disk or in maps held in memory, with the
 * same rules for both. A name is tested for being plain before it is joined to a path or stored,
 * so each operation stays inside its own folder. Failures come back as an IoResult or an empty
 * optional with a text for the player. On disk, the folder appears with the first write or lock,
 * and taking the lock also clears leftovers of dead writers. KeepAside works through the interface
 * alone, so it serves both kinds.
 */
#include "engine/data_folder.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/bounded_file.hpp"

namespace quon::engine {

namespace fs = std::filesystem;

// Both slashes are refused whatever the platform, and so is an embedded NUL, which would cut the
// name short once it reaches a C call.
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

// The writer of "NAME.tmp-PID-N", when the name is one of the atomic writer's; 0 otherwise.
pid_t TemporaryWriter(const std::string& name) {
    // Searches from the right, so a file whose own name contains the marker is still split at the
    // last one. "save.tmp-412-7" gives 412; "save.tmp-412-" and "save.tmp-412-7x" give 0.
    const std::size_t at = name.rfind(".tmp-");
    if (at == std::string::npos) return 0;
    const char* digits = name.c_str() + at + 5;
    char* end = nullptr;
    const long pid = std::strtol(digits, &end, 10);
    // Zero and negative numbers must not get through: kill takes those as process groups, not as
    // one process.
    if (end == digits || *end != '-' || pid <= 0 || end[1] == '\0') return 0;
    for (const char* c = end + 1; *c; ++c) {
        if (*c < '0' || *c > '9') return 0;
    }
    return static_cast<pid_t>(pid);
}

// A save cut short by a kill leaves its temporary behind; with the folder locked, one whose
// writer is gone is nobody's, so it goes. Only regular files are touched.
void RemoveOrphanedTemporaries(const fs::path& base) {
    std::error_code ec;
    // With the error code passed, a folder that cannot be opened gives an empty loop.
    for (const fs::directory_entry& entry : fs::directory_iterator(base, ec)) {
        const pid_t writer = TemporaryWriter(entry.path().filename().string());
        // symlink_status looks at the entry itself, so a link with a matching name is kept
        // whatever it points to.
        if (writer == 0 || !fs::is_regular_file(fs::symlink_status(entry.path(), ec))) continue;
        // Signal 0 delivers nothing and only asks whether the process exists. Just ESRCH means it
        // is gone; a refusal such as EPERM means it is running under another user, so its file
        // stays.
        if (::kill(writer, 0) != 0 && errno == ESRCH) fs::remove(entry.path(), ec);
    }
}
}  // namespace

std::string KeepAside(DataFolder& folder, std::string_view name, std::string& error) {
    constexpr int kNames = 1000;
    const std::string first = std::string(name) + ".damaged";
    for (int n = 0; n < kNames; ++n) {
        // For "a.sav" the tries are a.sav.damaged, a.sav.damaged.1 and so on up to
        // a.sav.damaged.999.
        const std::string aside = n == 0 ? first : first + "." + std::to_string(n);
        if (folder.Exists(aside)) continue;
        if (const IoResult renamed = folder.Rename(name, aside); !renamed) {
            error = renamed.error;
            return "";
        }
        return aside;
    }
    error = "every name from " + first + " to " + first + "." + std::to_string(kNames - 1) + " is taken";
    return "";
}

fs::path DefaultDataPath() {
    // An empty variable is not an absolute path either, so it is passed over just like an unset
    // one.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "quon";
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute()) return fs::path(home) / ".local" / "share" / "quon";
    return fs::path("quon-data");
}

FileDataFolder::FileDataFolder(fs::path base) : base_(std::move(base)) {}

// Closing the descriptor is what gives up the flock.
FileDataFolder::~FileDataFolder() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

IoResult FileDataFolder::MakeFolder() const {
    std::error_code ec;
    fs::create_directories(base_, ec);
    if (ec) return IoResult::Fail("cannot create the data folder '" + base_.string() + "': " + ec.message());
    return {};
}

IoResult FileDataFolder::Lock() {
    // A repeated call must stop here: flock belongs to the open file, so opening the lock file
    // again would collide with this process's own lock.
    if (lockFd_ >= 0) return {};
    if (IoResult made = MakeFolder(); !made) return made;
    const fs::path path = base_ / kLockFile;
    // O_NOFOLLOW refuses a link in the lock file's place, O_NONBLOCK keeps a pipe or device there
    // from stalling the open, and O_CLOEXEC keeps programs started from here from inheriting the
    // descriptor and holding the lock after this process ends.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return IoResult::Fail("cannot lock the data folder: cannot open '" + path.string() + "': " + std::strerror(errno));
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file tested is the very one that gets
    // locked.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return IoResult::Fail("cannot lock the data folder: '" + path.string() + "' is not a regular file");
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            return IoResult::Fail("the game is already running: another quon is using the data folder '" +
                                  base_.string() + "'");
        }
        return IoResult::Fail("cannot lock the data folder '" + base_.string() + "': " + std::strerror(err));
    }
    // From here the destructor owns the descriptor; each failure above has closed it already.
    lockFd_ = fd;
    RemoveOrphanedTemporaries(base_);
    return {};
}

bool FileDataFolder::Exists(std::string_view name) const {
    std::error_code ec;
    // The name test runs first, so a bad name is simply absent and no path is built from it.
    return IsPlainFileName(name) && fs::is_regular_file(base_ / name, ec);
}

std::optional<Bytes> FileDataFolder::Read(std::string_view name, std::string* error) const {
    if (!IsPlainFileName(name)) {
        if (error) *error = BadName(name).error;
        return std::nullopt;
    }
    // The reader needs somewhere to put its message even when the caller passed no error pointer.
    std::string problem;
    std::optional<Bytes> bytes = ReadBoundedBytes(base_ / name, kSavedGameFile, problem);
    if (!bytes && error) *error = problem;
    return bytes;
}

IoResult FileDataFolder::Write(std::string_view name, const Bytes& data) {
    // Tested before MakeFolder, so a refused name does not leave a new folder behind.
    if (!IsPlainFileName(name)) return BadName(name);
    if (IoResult made = MakeFolder(); !made) return made;
    return WriteFileAtomically(base_ / name, data);
}

IoResult FileDataFolder::Append(std::string_view name, std::string_view text) {
    if (!IsPlainFileName(name)) return BadName(name);
    if (IoResult made = MakeFolder(); !made) return made;
    return AppendToFile(base_ / name, text);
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
    // A plain rename replaces an existing target without asking, so the test above is what keeps
    // the other file. It also makes renaming a file to its own name fail as taken.
    fs::rename(source, target, ec);
    if (ec) return CannotRename(source.string(), target.string(), ec.message());
    return {};
}

std::vector<std::string> FileDataFolder::Names() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(base_, ec)) {
        std::string name = entry.path().filename().string();
        // Subfolders and links are left out, even a link to a regular file.
        if (IsPlainFileName(name) && fs::is_regular_file(fs::symlink_status(entry.path(), ec))) {
            names.push_back(std::move(name));
        }
    }
    // Directory order is up to the file system; sorting gives the same list as the memory version.
    std::ranges::sort(names);
    return names;
}

DataFolder* FileDataFolder::Folder(std::string_view name) {
    if (!IsPlainFileName(name)) return nullptr;
    // Each name gets one child object, made on first request, so repeated calls return the same
    // pointer. The map holds it through a unique_ptr and drops it only with this folder.
    auto it = folders_.find(name);
    if (it == folders_.end()) {
        it = folders_.emplace(std::string(name), std::make_unique<FileDataFolder>(base_ / name)).first;
    }
    return it->second.get();
}

// Needs no name test: Write, Append and Rename refuse names that are not plain, so the map cannot
// hold one.
bool MemoryDataFolder::Exists(std::string_view name) const { return files_.find(name) != files_.end(); }

std::optional<Bytes> MemoryDataFolder::Read(std::string_view name, std::string* error) const {
    auto it = files_.find(name);
    if (it == files_.end()) {
        if (error) *error = "no file '" + std::string(name) + "'";
        return std::nullopt;
    }
    // The caller gets a copy, which later writes do not change.
    return it->second;
}

IoResult MemoryDataFolder::Write(std::string_view name, const Bytes& data) {
    if (!IsPlainFileName(name)) return BadName(name);
    if (failWrites_) return IoResult::Fail("cannot write '" + std::string(name) + "': simulated failure");
    files_[std::string(name)] = data;
    return {};
}

IoResult MemoryDataFolder::Append(std::string_view name, std::string_view text) {
    if (!IsPlainFileName(name)) return BadName(name);
    if (failWrites_) return IoResult::Fail("cannot append to '" + std::string(name) + "': simulated failure");
    // Creates an empty file when the name is new, so a first append works like a write.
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
    // Taking the node out lets its key change without copying the bytes. Both names were checked
    // before this, so the insert cannot meet a duplicate and lose the file.
    auto node = files_.extract(it);
    node.key() = target;
    files_.insert(std::move(node));
    return {};
}

std::vector<std::string> MemoryDataFolder::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files_) names.push_back(name);
    return names;  // the map keeps them sorted
}

DataFolder* MemoryDataFolder::Folder(std::string_view name) {
    if (!IsPlainFileName(name)) return nullptr;
    auto it = folders_.find(name);
    if (it == folders_.end()) it = folders_.emplace(std::string(name), std::make_unique<MemoryDataFolder>()).first;
    return it->second.get();
}

}  // namespace quon::engine
