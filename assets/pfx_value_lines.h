#pragma once

#include <cstdint>

#include "assets/pfx_info.h"
#include "platform/byte_stream.h"
#include "platform/number_text.h"

// Value lines of the particle file layouts: one number per line, read as far as it
// goes (a missing or malformed line reads 0). Pairs are read minimum first.

inline int32_t readIntLine(ReadStream& stream) { return textToInt(stream.readLine()); }

inline float readRealLine(ReadStream& stream) { return textToFloat(stream.readLine()); }

inline IntRange readIntRange(ReadStream& stream) {
    IntRange range;
    range.min = readIntLine(stream);
    range.max = readIntLine(stream);
    return range;
}

inline RealRange readRealRange(ReadStream& stream) {
    RealRange range;
    range.min = readRealLine(stream);
    range.max = readRealLine(stream);
    return range;
}

inline IntVector readIntVector(ReadStream& stream) {
    IntVector vector;
    vector.x = readIntLine(stream);
    vector.y = readIntLine(stream);
    return vector;
}

inline RgbColour readColour(ReadStream& stream) {
    RgbColour colour;
    colour.red = readIntLine(stream);
    colour.green = readIntLine(stream);
    colour.blue = readIntLine(stream);
    return colour;
}
