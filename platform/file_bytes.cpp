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

}  // namespace

std::optional<FileHead> readFileHead(const std::string& path, size_t limit) {
    // Non-blocking so that a pipe or device given as a file cannot stall the game;
    // only regular files are read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        setLoadFailure(errorText(errno));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        setLoadFailure(S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file");
        ::close(fd);
        return std::nullopt;
    }
    // One byte past the limit tells whether the file goes on.
    const size_t wanted = limit == SIZE_MAX ? limit : limit + 1;
    FileHead head;
    char chunk[65536];
    ssize_t got = 0;
    while (head.bytes.size() < wanted &&
           (got = ::read(fd, chunk, std::min(sizeof chunk, wanted - head.bytes.size()))) > 0)
        head.bytes.append(chunk, static_cast<size_t>(got));
    const int readError = errno;
    ::close(fd);
    if (got < 0) {
        setLoadFailure(errorText(readError));
        return std::nullopt;
    }
    head.cut = head.bytes.size() > limit;
    if (head.cut) head.bytes.resize(limit);
    return head;
}

std::optional<std::string> readFileBytes(const std::string& path) {
    std::optional<FileHead> whole = readFileHead(path, SIZE_MAX);
    if (!whole) return std::nullopt;
    return std::move(whole->bytes);
}
