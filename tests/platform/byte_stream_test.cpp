#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/byte_stream.h"
#include "support/temp_folder.h"

namespace {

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

TEST(ReadStream, OpenFailsForMissingFilesFoldersAndPipes) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe.particle").c_str(), 0644), 0);
    EXPECT_FALSE(ReadStream::open(folder / "missing"));
    EXPECT_FALSE(ReadStream::open(folder.path()));
    EXPECT_FALSE(ReadStream::open(folder / "pipe.particle"));
}

TEST(ReadStream, OpensAFileThatCannotBeWritten) {
    TempFolder folder;
    const std::string file = folder.write("readonly.txt", "x\r\n");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    auto stream = ReadStream::open(file);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->readLine(), "x");
}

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
