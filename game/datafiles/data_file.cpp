/*
 * Creates a missing data file through the caller's callback, then opens at most the given number
 * of bytes. A failed open is reported on standard error and yields an empty result.
 */
#include "game/datafiles/data_file.h"

#include <cstdio>

#include "assets/print_line.h"
#include "platform/file_system.h"

std::optional<ReadStream> openDataFile(const std::string& path, size_t largestSize, const std::string& creatingLine,
                                       const std::function<void()>& create) {
    if (fileType(path) == FileKind::Nothing) {
        printLine(creatingLine);
        create();
    }
    std::optional<ReadStream> stream = ReadStream::openFirstBytes(path, largestSize);
    if (!stream) std::fprintf(stderr, "could not read %s\n", path.c_str());
    return stream;
}
