#include "platform/file_bytes.h"

#include <fcntl.h>
#include <unistd.h>

std::optional<std::string> readFileBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char chunk[65536];
    ssize_t got = 0;
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0) bytes.append(chunk, static_cast<size_t>(got));
    ::close(fd);
    if (got < 0) return std::nullopt;  // a folder, or a read error
    return bytes;
}
