#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text files are bytes, one character each; lines end in CR LF when written. Read
// lines end at a LF or a NUL byte and every CR is dropped. Integers are 32-bit
// little-endian.

// A whole file read into memory (every file the game reads is small).
class ReadStream {
public:
    explicit ReadStream(std::string bytes, std::string path = "") : bytes_(std::move(bytes)), path_(std::move(path)) {}

    // Opens an existing file read-only; nothing when it cannot be read.
    static std::optional<ReadStream> open(const std::string& path);
    // The file it was opened from, for messages; "" for bytes given in memory.
    const std::string& path() const { return path_; }

    // The next line without its end or any CR; "" at end of file.
    std::string readLine();
    // The next 32-bit integer. Bytes past the end read as 0, so an integer cut off
    // partway keeps the bytes that are there as its low bytes.
    int32_t readInt();
    bool eof() const { return position_ >= bytes_.size(); }

private:
    std::string bytes_;
    std::string path_;
    size_t position_ = 0;
};

// Bytes to be written in one go, usually through saveFileAtomically.
class WriteBuffer {
public:
    void writeLine(std::string_view line);
    void writeInt(int32_t value);
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};
