/*
 * Reads whole files, or only their first bytes, into memory, and parses lines and little-endian
 * 32-bit integers from them; WriteBuffer writes the same forms. open and openFirstBytes differ
 * only in how they treat a file over the limit: open refuses it, openFirstBytes cuts it and warns.
 */
#include "platform/byte_stream.h"

#include <algorithm>
#include <cstdio>

#include "platform/file_bytes.h"

std::optional<ReadStream> ReadStream::open(const std::string& path, size_t limit) {
    std::optional<std::string> bytes = readFileBytes(path, limit);
    if (!bytes) return std::nullopt;
    return ReadStream(std::move(*bytes), path);
}

std::optional<ReadStream> ReadStream::openFirstBytes(const std::string& path, size_t limit) {
    std::optional<FileHead> head = readFileHead(path, limit);
    if (!head) return std::nullopt;
    if (head->cut)
        std::fprintf(stderr, "%s: only its first %zu bytes are read; the rest is ignored\n", path.c_str(),
                     limit);
    return ReadStream(std::move(head->bytes), path);
}

std::string ReadStream::readLine() {
    std::string line;
    while (position_ < bytes_.size()) {
        const char byte = bytes_[position_++];
        // A NUL ends a line as a LF does, and the cursor moves past it, so the next read starts
        // after it.
        if (byte == '\n' || byte == '\0') break;
        if (byte != '\r') line.push_back(byte);
    }
    return line;
}

int32_t ReadStream::readInt() {
    const size_t available = std::min<size_t>(4, bytes_.size() - position_);
    uint32_t value = 0;
    // Reads the bytes that are there from the highest down, so bytes_[position_] ends up as the
    // low byte. Bytes 01 02 03 04 give 0x04030201; with only 01 02 left, the result is 0x00000201.
    for (size_t i = available; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes_[position_ + i]);
    position_ += available;
    return static_cast<int32_t>(value);
}

void WriteBuffer::writeLine(std::string_view line) {
    bytes_.append(line);
    bytes_.append("\r\n");
}

void WriteBuffer::writeInt(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>((bits >> (8 * i)) & 0xFFu));
}
