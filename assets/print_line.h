#pragma once

#include <cstdio>
#include <string_view>

// One line on standard output, written byte for byte (names may hold any byte).
inline void printLine(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}
