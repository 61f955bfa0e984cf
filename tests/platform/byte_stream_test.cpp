/*
 * Tests the platform's byte reading and writing: ReadStream splits bytes into lines and reads
 * little-endian integers from memory or files, readFileBytes and readFileHead read a file whole or
 * up to a limit, and WriteBuffer writes the form ReadStream reads back. Depending on the call, a
 * file above its limit is either refused with the reason stored as the load failure, or cut to the
 * limit with a line on standard error. Large files are made sparse with resize_file. Where the
 * allocation counter works, the tests check that a refused or cut file is never loaded whole into
 * memory.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/byte_stream.h"
#include "platform/file_bytes.h"
#include "platform/load_failure.h"
#include "support/allocation_counter.h"
#include "support/output_capture.h"
#include "support/temp_folder.h"

namespace {

// The 33-byte text holds a NUL: lines end at a line feed or a NUL, and every carriage return is
// dropped even mid-line, so th\rree reads three. eof becomes true only after the last line, and
// reading past it gives an empty line.
TEST(ReadStream, LinesEndAtLineFeedOrNulAndDropEveryCarriageReturn) {
    ReadStream stream(std::string("one\r\ntwo\nth\rree\r\r\npilot\0rest\nlast", 33));
    EXPECT_EQ(stream.readLine(), "one");
    EXPECT_EQ(stream.readLine(), "two");
    EXPECT_EQ(stream.readLine(), "three");
    EXPECT_EQ(stream.readLine(), "pilot");
    EXPECT_EQ(stream.readLine(), "rest");
    EXPECT_FALSE(stream.eof());
    EXPECT_EQ(stream.readLine(), "last");
    EXPECT_TRUE(stream.eof());
    EXPECT_EQ(stream.readLine(), "");
}

// 01 02 00 00 reads as 0x0201; ff ff followed by the end reads as 0xffff with the missing bytes
// zero, and every read past the end gives 0.
TEST(ReadStream, AShortBinaryFileReadsZeroPastItsEnd) {
    TempFolder folder;
    const std::string file = folder.write("short.qvd", std::string("\x01\x02\x00\x00\xff\xff", 6));
    auto stream = ReadStream::open(file);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->readInt(), 0x0201);
    EXPECT_EQ(stream->readInt(), 0xffff);  // the cut-off integer keeps its low bytes
    EXPECT_TRUE(stream->eof());
    EXPECT_EQ(stream->readInt(), 0);
}

// mkfifo makes a named pipe; open refuses it just as it refuses a missing path and a directory.
TEST(ReadStream, OpenFailsForMissingFilesFoldersAndPipes) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe.particle").c_str(), 0644), 0);
    EXPECT_FALSE(ReadStream::open(folder / "missing"));
    EXPECT_FALSE(ReadStream::open(folder.path()));
    EXPECT_FALSE(ReadStream::open(folder / "pipe.particle"));
}

// Mode 0444 makes the file read-only, and open still succeeds.
TEST(ReadStream, OpensAFileThatCannotBeWritten) {
    TempFolder folder;
    const std::string file = folder.write("readonly.txt", "x\r\n");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    auto stream = ReadStream::open(file);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->readLine(), "x");
}

// A file of `size` bytes that starts with a line and goes on in zeros, which take no disk.
std::string paddedFile(const TempFolder& folder, const std::string& name, std::uintmax_t size) {
    const std::string path = folder.write(name, "first\r\n");
    std::filesystem::resize_file(path, size);
    return path;
}

constexpr std::uintmax_t gigabyte = std::uintmax_t{1} << 30;

// Every zero byte of the padding ends one line.
size_t emptyLinesToTheEnd(ReadStream& stream) {
    size_t emptyLines = 0;
    while (!stream.eof() && stream.readLine().empty()) ++emptyLines;
    return emptyLines;
}

// A file of exactly textLimit bytes is read, while textLimit + 1 is refused, and the reason names
// the limit 1 MiB.
const size_t textLimit = ReadStream::largestTextFile;

// Content read whole or not at all: the caller names a refused file with the reason.
TEST(ReadStream, ContentIsReadWholeOrRefusedUnreadWhenLongerThanTheLimit) {
    const struct {
        const char* name;
        std::uintmax_t size;
        const char* reason;  // "" when read whole
    } cases[] = {
        {"at_the_limit.lvl", textLimit, ""},
        {"one_byte_more.lvl", textLimit + 1, "larger than 1 MiB; not read"},
        {"a_gigabyte.lvl", gigabyte, "larger than 1 MiB; not read"},
    };
    TempFolder folder;
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const std::string path = paddedFile(folder, entry.name, entry.size);
        // Clears the stored reason so an earlier failure cannot satisfy the check.
        setLoadFailure("");
        auto err = captureStderr();
        std::optional<ReadStream> stream;
        const size_t allocated = bytesAllocatedBy([&] { stream = ReadStream::open(path); });
        EXPECT_EQ(err.text(), "");
        EXPECT_EQ(lastLoadFailure(), entry.reason);
        if (*entry.reason) {
            EXPECT_FALSE(stream);
            // Fewer than 4096 bytes allocated shows the file was refused before its content was
            // read.
            if (allocation_counter::available()) {
                EXPECT_LT(allocated, size_t{4096});
            }
            continue;
        }
        ASSERT_TRUE(stream);
        EXPECT_EQ(stream->path(), path);
        EXPECT_EQ(stream->readLine(), "first");
        // "first\r\n" takes 7 bytes, so the remaining textLimit - 7 zero bytes each read as one
        // empty line.
        EXPECT_EQ(emptyLinesToTheEnd(*stream), textLimit - 7);
    }
}

// A data file of fixed records is read as far as a whole record goes.
TEST(ReadStream, ADataFileIsReadAsFarAsTheLimitAndTheRestIgnoredWithALineNamingIt) {
    const struct {
        const char* name;
        std::uintmax_t size;
        bool cut;
    } cases[] = {
        {"at_the_limit.qvd", textLimit, false},
        {"one_byte_more.qvd", textLimit + 1, true},
        {"a_gigabyte.qvd", gigabyte, true},
    };
    TempFolder folder;
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const std::string path = paddedFile(folder, entry.name, entry.size);
        auto err = captureStderr();
        std::optional<ReadStream> stream;
        // openFirstBytes never refuses: it keeps the first textLimit bytes, prints a line naming
        // the path only when it cut something, and allocates under twice the limit even for a
        // gigabyte.
        const size_t allocated = bytesAllocatedBy([&] { stream = ReadStream::openFirstBytes(path, textLimit); });
        ASSERT_TRUE(stream);
        EXPECT_EQ(err.text(),
                  entry.cut ? path + ": only its first 1048576 bytes are read; the rest is ignored\n" : "");
        if (allocation_counter::available()) {
            EXPECT_LT(allocated, 2 * textLimit);
        }
        EXPECT_EQ(stream->readLine(), "first");
        EXPECT_EQ(emptyLinesToTheEnd(*stream), textLimit - 7);
    }
}

// The largest limit stands for "no limit": one byte past it cannot be asked for.
TEST(ReadStream, TheLargestLimitReadsTheWholeFileInEveryRead) {
    TempFolder folder;
    const std::string bytes = "first\r\nsecond\r\n";
    const std::string path = folder.write("whole.txt", bytes);
    auto err = captureStderr();
    // With SIZE_MAX as the limit every call returns the whole file, marks nothing cut and prints
    // nothing.
    std::optional<FileHead> head = readFileHead(path, SIZE_MAX);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->bytes, bytes);
    EXPECT_FALSE(head->cut);
    EXPECT_EQ(readFileBytes(path, SIZE_MAX), bytes);
    for (std::optional<ReadStream> stream :
         {ReadStream::open(path, SIZE_MAX), ReadStream::openFirstBytes(path, SIZE_MAX)}) {
        ASSERT_TRUE(stream);
        EXPECT_EQ(stream->readLine(), "first");
        EXPECT_EQ(stream->readLine(), "second");
        EXPECT_TRUE(stream->eof());
    }
    EXPECT_EQ(err.text(), "");
}

// readFileBytes with a 1 MiB limit returns a file of exactly that size whole and refuses one byte
// more or a gigabyte, with the reason stored and under 4096 bytes allocated.
TEST(FileBytes, AFileLargerThanItsLimitIsRefusedUnread) {
    const size_t limit = size_t{1} << 20;
    const struct {
        const char* name;
        std::uintmax_t size;
        const char* reason;  // "" when read whole
    } cases[] = {
        {"at_the_limit.png", limit, ""},
        {"one_byte_more.png", limit + 1, "larger than 1 MiB; not read"},
        {"a_gigabyte.ogg", gigabyte, "larger than 1 MiB; not read"},
    };
    TempFolder folder;
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const std::string path = paddedFile(folder, entry.name, entry.size);
        setLoadFailure("");
        std::optional<std::string> bytes;
        const size_t allocated = bytesAllocatedBy([&] { bytes = readFileBytes(path, limit); });
        EXPECT_EQ(lastLoadFailure(), entry.reason);
        if (*entry.reason) {
            EXPECT_FALSE(bytes);
            if (allocation_counter::available()) {
                EXPECT_LT(allocated, size_t{4096});
            }
        } else {
            ASSERT_TRUE(bytes);
            EXPECT_EQ(bytes->size(), limit);
            EXPECT_TRUE(bytes->starts_with("first\r\n"));
        }
    }
}

// writeLine ends with CR LF and writeInt writes four little-endian bytes, so -2 becomes fe ff ff
// ff and 0x01020304 becomes 04 03 02 01; ReadStream reads all three back.
TEST(WriteBuffer, WritesCrLfLinesAndLittleEndianIntegers) {
    WriteBuffer buffer;
    buffer.writeLine("ab");
    buffer.writeInt(-2);
    buffer.writeInt(0x01020304);
    EXPECT_EQ(buffer.bytes(), std::string("ab\r\n\xfe\xff\xff\xff\x04\x03\x02\x01", 12));
    ReadStream back(buffer.bytes());
    EXPECT_EQ(back.readLine(), "ab");
    EXPECT_EQ(back.readInt(), -2);
    EXPECT_EQ(back.readInt(), 0x01020304);
}

}  // namespace
