#include "game/datafiles/data_file.h"

#include <cstdio>

#include "assets/print_line.h"
#include "platform/file_bytes.h"
#include "platform/file_system.h"

std::optional<ReadStream> openDataFile(const std::string& path, size_t largestSize, const std::string& creatingLine,
                                       const std::function<void()>& create) {
    if (fileType(path) == 0) {
        printLine(creatingLine);
        create();
    }
    std::optional<FileHead> head = readFileHead(path, largestSize);
    if (!head) {
        std::fprintf(stderr, "could not read %s\n", path.c_str());
        return std::nullopt;
    }
    if (head->cut)
        std::fprintf(stderr, "%s: only its first %zu bytes are read; the rest is ignored\n", path.c_str(),
                     largestSize);
    return ReadStream(std::move(head->bytes), path);
}
