/*
 * Replaces a file so that a crash leaves either the old content or the new. Data goes to a
 * temporary neighbour, which is synced, closed and renamed over the target, in that order;
 * TempFile cleans up on the early returns.
 */
#include "engine/atomic_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quon::engine {

namespace fs = std::filesystem;

namespace {

std::string Describe(const std::string& what, const fs::path& path, int err) {
    return what + " '" + path.string() + "': " + std::strerror(err);
}

// Closes the descriptor and removes the temporary file unless the write went through.
struct TempFile {
    fs::path path;
    int fd = -1;
    bool keep = false;
    // The error_code overloads keep a failed cleanup from throwing out of the destructor.
    ~TempFile() {
        if (fd >= 0) ::close(fd);
        if (!keep) {
            std::error_code ec;
            if (fs::is_regular_file(path, ec)) fs::remove(path, ec);
        }
    }
};

}  // namespace

IoResult WriteFileAtomically(const fs::path& path, const Bytes& data) {
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return IoResult::Fail("cannot create folder '" + folder.string() + "': " + ec.message());
    if (fs::is_directory(path, ec)) return IoResult::Fail("cannot write '" + path.string() + "': a folder is in the way");

    // "save.json" is written as "save.json.tmp" beside it, because rename cannot cross file
    // systems.
    TempFile tmp{fs::path(path).concat(".tmp")};
    tmp.fd = ::open(tmp.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (tmp.fd < 0) {
        tmp.keep = true;  // whatever is there is not ours
        return IoResult::Fail(Describe("cannot create", tmp.path, errno));
    }
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop resumes at done.
    while (done < data.size()) {
        ssize_t n = ::write(tmp.fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return IoResult::Fail(Describe("cannot write", tmp.path, errno));
        }
        done += std::size_t(n);
    }
    // Without this sync, the new name could survive a crash while its data did not.
    if (::fsync(tmp.fd) != 0) return IoResult::Fail(Describe("cannot sync", tmp.path, errno));
    if (::close(tmp.fd) != 0) {
        // Cleared so that the destructor does not close the same number twice.
        tmp.fd = -1;
        return IoResult::Fail(Describe("cannot close", tmp.path, errno));
    }
    tmp.fd = -1;
    if (::rename(tmp.path.c_str(), path.c_str()) != 0) return IoResult::Fail(Describe("cannot replace", path, errno));
    tmp.keep = true;
    // Make the rename itself durable.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so trouble with the folder sync is not reported as
    // failure.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

}  // namespace quon::engine
