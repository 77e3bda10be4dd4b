#include "engine/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace quon::engine {

namespace fs = std::filesystem;

namespace {

constexpr int kTemporaryNameTries = 100;

std::string Describe(const std::string& what, const fs::path& path, int err) {
    return what + " '" + path.string() + "': " + std::strerror(err);
}

// What stands at `path` when it is something a write must not replace; empty for a regular file.
std::string NotAFile(mode_t mode) {
    if (S_ISREG(mode)) return "";
    if (S_ISDIR(mode)) return "a folder is in the way";
    if (S_ISLNK(mode)) return "it is a symbolic link, which is left alone";
    if (S_ISFIFO(mode)) return "it is a pipe, which is left alone";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, which is left alone";
    return "it is not a regular file, so it is left alone";
}

struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

IoResult WriteAll(int fd, const void* data, std::size_t size, const fs::path& path) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // EFBIG when the process may write no larger file (ulimit -f), ENOSPC on a full disk.
            return IoResult::Fail(Describe("cannot write", path, errno));
        }
        done += static_cast<std::size_t>(n);
    }
    return {};
}

// A temporary file this call created (so no one else's file, link or pipe), removed unless it
// was renamed into place.
struct TempFile {
    fs::path path;
    int fd = -1;
    bool renamed = false;
    ~TempFile() {
        if (fd >= 0) ::close(fd);
        if (!path.empty() && !renamed) ::unlink(path.c_str());
    }
};

// Creates a fresh temporary file beside `path`. Each try takes a name of its own, and O_EXCL
// refuses whatever already holds it (another writer's file, a link, a pipe), so two writers
// never share one and nothing found there is ever opened.
IoResult CreateTemporary(const fs::path& path, mode_t mode, TempFile& tmp) {
    static std::atomic<unsigned> counter{0};
    const std::string stem = path.string() + ".tmp-" + std::to_string(::getpid()) + "-";
    int err = 0;
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        const fs::path candidate = stem + std::to_string(counter.fetch_add(1));
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
        if (fd >= 0) {
            tmp.path = candidate;
            tmp.fd = fd;
            return {};
        }
        err = errno;
        if (err != EEXIST && err != EINTR) return IoResult::Fail(Describe("cannot create", candidate, err));
    }
    return IoResult::Fail(Describe("cannot create a temporary file beside", path, err));
}

}  // namespace

IoResult WriteFileAtomically(const fs::path& path, const Bytes& data) {
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return IoResult::Fail("cannot write '" + path.string() + "': there is no folder '" + folder.string() + "'");
    }
    // The new file keeps the permissions of the one it replaces.
    mode_t mode = 0644;
    struct stat old {};
    if (::lstat(path.c_str(), &old) == 0) {
        if (const std::string what = NotAFile(old.st_mode); !what.empty()) {
            return IoResult::Fail("cannot write '" + path.string() + "': " + what);
        }
        mode = old.st_mode & 07777;
    } else if (errno != ENOENT) {
        return IoResult::Fail(Describe("cannot write", path, errno));
    }

    TempFile tmp;
    if (IoResult created = CreateTemporary(path, mode, tmp); !created) return created;
    if (::fchmod(tmp.fd, mode) != 0) return IoResult::Fail(Describe("cannot set the permissions of", tmp.path, errno));
    if (IoResult written = WriteAll(tmp.fd, data.data(), data.size(), tmp.path); !written) return written;
    if (::fsync(tmp.fd) != 0) return IoResult::Fail(Describe("cannot sync", tmp.path, errno));
    const int closed = ::close(tmp.fd);
    tmp.fd = -1;
    if (closed != 0) return IoResult::Fail(Describe("cannot close", tmp.path, errno));
    if (::rename(tmp.path.c_str(), path.c_str()) != 0) return IoResult::Fail(Describe("cannot replace", path, errno));
    tmp.renamed = true;
    // Make the rename itself durable.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

IoResult AppendToFile(const fs::path& path, std::string_view text) {
    Descriptor file;
    file.fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (file.fd < 0) {
        // O_NOFOLLOW meets a link with ELOOP, O_NONBLOCK a pipe no one reads with ENXIO.
        if (errno == ELOOP) return IoResult::Fail("cannot append to '" + path.string() + "': " + NotAFile(S_IFLNK));
        if (errno == ENXIO) return IoResult::Fail("cannot append to '" + path.string() + "': " + NotAFile(0));
        return IoResult::Fail(Describe("cannot append to", path, errno));
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return IoResult::Fail(Describe("cannot append to", path, errno));
    if (const std::string what = NotAFile(info.st_mode); !what.empty()) {
        return IoResult::Fail("cannot append to '" + path.string() + "': " + what);
    }
    if (IoResult written = WriteAll(file.fd, text.data(), text.size(), path); !written) return written;
    const int closed = ::close(file.fd);
    file.fd = -1;
    if (closed != 0) return IoResult::Fail(Describe("cannot close", path, errno));
    return {};
}

}  // namespace quon::engine
