#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Font files made from a TrueType font by changing its em square, so that every glyph, the
// line and the advances come out larger or smaller by the same factor.

inline uint32_t bigEndianAt(const std::string& bytes, size_t at, size_t count) {
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) value = value << 8 | uint8_t(bytes[at + i]);
    return value;
}

// The font's bytes with its em square set to `unitsPerEm`, the field 18 bytes into the
// head table; glyphs grow by the old square over the new (DejaVu Sans has 2048).
inline std::string withUnitsPerEm(std::string font, uint16_t unitsPerEm) {
    const uint32_t tables = bigEndianAt(font, 4, 2);
    for (size_t record = 12; record + 16 <= font.size() && record < 12 + 16 * size_t(tables); record += 16) {
        if (font.compare(record, 4, "head") != 0) continue;
        const size_t field = bigEndianAt(font, record + 8, 4) + 18;
        font[field] = char(unitsPerEm >> 8);
        font[field + 1] = char(unitsPerEm & 0xFF);
    }
    return font;
}
