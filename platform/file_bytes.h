#pragma once

#include <cstddef>
#include <optional>
#include <string>

// A whole file read into memory through a read-only handle; nothing when it cannot be read.
// The image and sound decoders work from memory so that a short file is just a short buffer.
std::optional<std::string> readFileBytes(const std::string& path);

// The start of a file, for a reader whose format holds no more than `limit` bytes: what
// lies beyond is never read, so a file of any size costs at most that much.
struct FileHead {
    std::string bytes;  // the first `limit` bytes at most
    bool cut = false;   // the file holds more than that
};
std::optional<FileHead> readFileHead(const std::string& path, size_t limit);
