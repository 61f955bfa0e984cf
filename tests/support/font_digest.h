#pragma once

#include <cstdint>

#include "platform/image_font.h"

// One number for everything an image font draws with: its line height, each glyph's
// place in the atlas, size, offsets and advance, and every pixel of the atlas. Two fonts
// with the same digest draw every text alike.
inline uint64_t fontDigest(const ImageFont& font) {
    uint64_t digest = 14695981039346656037ull;  // 64-bit FNV-1a
    const auto mix = [&digest](int64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            digest ^= uint64_t(value) >> (8 * byte) & 0xFF;
            digest *= 1099511628211ull;
        }
    };
    mix(font.lineHeight());
    for (int code = 0; code < 256; ++code) {
        const Glyph& glyph = font.glyph(static_cast<unsigned char>(code));
        for (const int value : {glyph.atlasX, glyph.atlasY, glyph.width, glyph.height, glyph.offsetX,
                                glyph.offsetY, glyph.advance})
            mix(value);
    }
    const Pixmap& atlas = font.atlas().pixmap();
    mix(atlas.width);
    mix(atlas.height);
    for (const uint32_t pixel : atlas.pixels) mix(pixel);
    return digest;
}
