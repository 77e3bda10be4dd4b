/*
 * Loads a whole regular file into memory, refusing one larger than a given cap with an error text
 * and nullopt. The public readers pick the buffer type and cap and share ReadBounded, which checks
 * the reported size first and then the bytes really read, since a file can grow in between.
 */
#include "engine/bounded_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quon::engine {

namespace {

// Closes the file on each of the many return paths in ReadBounded.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::string TooLarge(std::size_t cap, std::string_view kindLabel) {
    return "larger than the " + DescribeSize(cap) + " allowed for a " + std::string(kindLabel);
}

template <class Buffer>
std::optional<Buffer> ReadBounded(const std::filesystem::path& path, std::size_t cap, std::string_view kindLabel,
                                  std::string& error) {
    Descriptor file;
    // Non-blocking, so that opening a FIFO does not wait for a writer; it is refused below.
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (file.fd < 0) {
        error = errno == ENOENT ? "no such file" : std::string("cannot read the file: ") + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the answer concerns the very file read below even
    // if the path is replaced.
    if (::fstat(file.fd, &info) != 0) {
        error = std::string("cannot read the file: ") + std::strerror(errno);
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        error = "a folder, not a file";
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > cap) {
        error = TooLarge(cap, kindLabel);
        return std::nullopt;
    }
    Buffer data;
    // The spare byte lets the end be seen without growing: for 100 bytes the buffer is 101, one
    // read can fill 100 and the next returns 0.
    data.resize(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), cap) + 1);
    std::size_t done = 0;
    for (;;) {
        if (done == data.size()) {
            if (data.size() > cap) break;  // one byte past the cap: too large
            // Files that report size 0 yet have content start with one byte. Under a cap of 5000
            // the buffer goes 1, 4096, 5001, and filling the last proves the file too large.
            data.resize(std::min(cap + 1, std::max<std::size_t>(2 * data.size(), 4096)));
        }
        const ssize_t n = ::read(file.fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::string("cannot read the file: ") + std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done > cap) {
        error = TooLarge(cap, kindLabel);
        return std::nullopt;
    }
    // Drops the unused tail, so the size equals the bytes read.
    data.resize(done);
    return data;
}

}  // namespace

std::optional<std::string> ReadBoundedFile(const std::filesystem::path& path, std::size_t cap,
                                           std::string_view kindLabel, std::string& error) {
    return ReadBounded<std::string>(path, cap, kindLabel, error);
}

std::optional<std::string> ReadBoundedFile(const std::filesystem::path& path, const FileKind& kind,
                                           std::string& error) {
    return ReadBounded<std::string>(path, kind.cap, kind.label, error);
}

std::optional<Bytes> ReadBoundedBytes(const std::filesystem::path& path, const FileKind& kind, std::string& error) {
    return ReadBounded<Bytes>(path, kind.cap, kind.label, error);
}

// Uses a larger unit only for exact multiples: 2048 gives "2 KiB", 1536 stays "1536 bytes".
std::string DescribeSize(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0) {
        return std::to_string(bytes >> 20) + " MiB";
    }
    if (bytes >= (std::size_t{1} << 10) && bytes % (std::size_t{1} << 10) == 0) {
        return std::to_string(bytes >> 10) + " KiB";
    }
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

}  // namespace quon::engine
