#include "platform/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/load_failure.h"

namespace {

std::string errorText(int error) { return error == ENOENT ? "no such file" : std::strerror(error); }

}  // namespace

std::optional<std::string> readFileBytes(const std::string& path) {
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
    std::string bytes;
    char chunk[65536];
    ssize_t got = 0;
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0) bytes.append(chunk, static_cast<size_t>(got));
    const int readError = errno;
    ::close(fd);
    if (got < 0) {
        setLoadFailure(errorText(readError));
        return std::nullopt;
    }
    return bytes;
}
