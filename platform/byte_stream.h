#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text files are bytes, one character each; lines end in CR LF when written. Read
// lines end at a LF or a NUL byte and every CR is dropped. Integers are 32-bit
// little-endian.

// A file read into memory: every file the game reads is small, and a huge one is never
// read further than a real one could go.
class ReadStream {
public:
    explicit ReadStream(std::string bytes, std::string path = "") : bytes_(std::move(bytes)), path_(std::move(path)) {}

    // Far above any text file the game and the updater read (the largest level is under
    // 3 KB), and small enough that any reader gets through it at once.
    static constexpr size_t largestTextFile = size_t{1} << 20;

    // Content (a level, a ship type, a particle file, the collision layer): the whole
    // file, opened read-only, or nothing when it cannot be read or holds more than
    // `limit` bytes (a whole number of MiB; SIZE_MAX takes any size). A cut would change
    // what the file means, a partial last line read as a name, so a longer file is
    // refused unread, as a damaged one is; lastLoadFailure() tells why, for the caller's
    // line that names the file.
    static std::optional<ReadStream> open(const std::string& path, size_t limit = largestTextFile);
    // A data file of fixed records, read as far as a whole record goes: only its first
    // `limit` bytes are read and the rest is ignored, with a line on standard error that
    // names the file. Nothing when it cannot be read.
    static std::optional<ReadStream> openFirstBytes(const std::string& path, size_t limit);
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
