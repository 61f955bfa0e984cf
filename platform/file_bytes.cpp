#include "platform/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/load_failure.h"

namespace {

std::string errorText(int error) { return error == ENOENT ? "no such file" : std::strerror(error); }

// A regular file open for reading, closed when dropped.
class OpenFile {
public:
    // Non-blocking so that a pipe or device given as a file cannot stall the game;
    // only regular files are opened.
    explicit OpenFile(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
        if (fd_ < 0) {
            setLoadFailure(errorText(errno));
            return;
        }
        struct stat info {};
        if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
            setLoadFailure(S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file");
            ::close(fd_);
            fd_ = -1;
            return;
        }
        size_ = static_cast<uintmax_t>(info.st_size);
    }
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // As the file system gave it when opened; the file may still grow.
    uintmax_t size() const { return size_; }

    std::optional<FileHead> readHead(size_t limit) {
        // One byte past the limit tells whether the file goes on; no file goes past
        // the largest size, which reads the whole file.
        const size_t wanted = limit == SIZE_MAX ? limit : limit + 1;
        FileHead head;
        head.bytes.reserve(static_cast<size_t>(std::min<uintmax_t>(wanted, size_)));
        char chunk[65536];
        ssize_t got = 0;
        while (head.bytes.size() < wanted &&
               (got = ::read(fd_, chunk, std::min(sizeof chunk, wanted - head.bytes.size()))) > 0)
            head.bytes.append(chunk, static_cast<size_t>(got));
        if (got < 0) {
            setLoadFailure(errorText(errno));
            return std::nullopt;
        }
        head.cut = head.bytes.size() > limit;
        if (head.cut) head.bytes.resize(limit);
        return head;
    }

private:
    int fd_;
    uintmax_t size_ = 0;
};

std::nullopt_t refused(size_t limit) {
    setLoadFailure("larger than " + std::to_string(limit >> 20) + " MiB; not read");
    return std::nullopt;
}

}  // namespace

std::optional<FileHead> readFileHead(const std::string& path, size_t limit) {
    OpenFile file(path);
    if (!file.isOpen()) return std::nullopt;
    return file.readHead(limit);
}

std::optional<std::string> readFileBytes(const std::string& path, size_t limit) {
    OpenFile file(path);
    if (!file.isOpen()) return std::nullopt;
    // The size first, so that a huge file costs nothing; one that grows while it is read
    // is refused all the same.
    if (file.size() > limit) return refused(limit);
    std::optional<FileHead> head = file.readHead(limit);
    if (!head) return std::nullopt;
    if (head->cut) return refused(limit);
    return std::move(head->bytes);
}
