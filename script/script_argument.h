#pragma once

#include <cstdint>
#include <string>

// One argument queued for the next script call; only the field of its kind is used.
struct ScriptArgument {
    static constexpr int32_t numberKind = 0;
    static constexpr int32_t textKind = 1;
    static constexpr int32_t booleanKind = 2;

    int32_t kind = numberKind;
    double number = 0;
    std::string text;
    int32_t boolean = 0;  // 0 false, anything else true
};
