#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The start of a file, for a reader whose format holds no more than `limit` bytes: what
// lies beyond is never read, so a file of any size costs at most that much. The limit
// SIZE_MAX reads the whole file.
struct FileHead {
    std::string bytes;  // the first `limit` bytes at most
    bool cut = false;   // the file holds more than that
};
std::optional<FileHead> readFileHead(const std::string& path, size_t limit);

// A whole file read into memory through a read-only handle; nothing when it cannot be read
// or holds more than `limit` bytes, which is refused without reading it (`limit` is a whole
// number of MiB, as the reason names it). The image and sound decoders work from memory so
// that a short file is just a short buffer.
std::optional<std::string> readFileBytes(const std::string& path, size_t limit);

// Far above the largest image or sound the game ships (1.5 MB).
constexpr size_t largestImageOrSoundFile = size_t{64} << 20;
