#pragma once

#include <cstdint>
#include <cstdio>

#include "assets/graphic_pile.h"
#include "assets/pfx_info.h"
#include "platform/byte_stream.h"
#include "platform/number_text.h"

// Value lines of the particle file layouts: one number per line, read as far as it
// goes (a missing or malformed line reads 0). Pairs are read minimum first.

// The definition's image from the pile. A name the pile lacks is the pile's fatal
// error, after a line that names the particle file and the image.
inline ImageRef particleImage(const GraphicPile& pile, const std::string& name, const ReadStream& stream) {
    if (pile.Has(name) == 0)
        std::fprintf(stderr, "%s: no particle image named \"%s\"\n", stream.path().c_str(), name.c_str());
    return pile.Get(name);
}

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
