#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/font.h"
#include "platform/image.h"

// One character's coverage bitmap and how it sits on the line.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;  // 0-255, rows top to bottom
    int offsetX = 0;                // from the pen to the bitmap's left edge
    int offsetY = 0;                // from the top of the line to the bitmap's top edge
    int advance = 0;                // pen movement after the character
};

// Where a glyph lies in the font's atlas image.
struct Glyph {
    int atlasX = 0;
    int atlasY = 0;
    int width = 0;
    int height = 0;
    int offsetX = 0;
    int offsetY = 0;
    int advance = 0;
};

// The narrowest atlas a font makes: small enough to share a texture page with sprites.
constexpr int minimumAtlasWidth = 256;
// The transparent border around each glyph in the atlas, so filtering never picks up a
// neighbour.
constexpr int atlasPadding = 1;

// Where each glyph goes in a font's atlas image, and the atlas's size.
struct AtlasLayout {
    std::array<Glyph, 256> glyphs;
    int width = 0;
    int height = 0;
};

// Shelf packing: glyphs left to right, a new shelf when a row is full; the atlas is as
// wide as the widest glyph needs. Only the glyphs' sizes count, so the atlas's size is
// known before any of its pixels are made.
AtlasLayout layOutAtlas(const std::array<GlyphBitmap, 256>& glyphs);

// The widest a text measures, far beyond any display, and far enough below INT_MAX that a
// caller may add a few widths and margins.
constexpr int widestText = 1 << 28;

// A font drawn once into a single atlas image, so a line of text is one batch.
// Characters are bytes; byte n is Unicode code point n (Latin-1).
class ImageFont {
public:
    ImageFont(const std::array<GlyphBitmap, 256>& glyphs, int lineHeight, int atlasFlags);
    // With the layout that layOutAtlas made of the same glyphs.
    ImageFont(const std::array<GlyphBitmap, 256>& glyphs, const AtlasLayout& layout, int lineHeight,
              int atlasFlags);

    const Glyph& glyph(unsigned char code) const { return glyphs_[code]; }
    const Image& atlas() const { return *atlas_; }
    int lineHeight() const { return lineHeight_; }
    // Held within ±widestText however long the text is.
    int textWidth(std::string_view text) const;

private:
    std::array<Glyph, 256> glyphs_;
    std::unique_ptr<Image> atlas_;
    int lineHeight_;
};

// The font in use: the selected one, else the built-in one.
const ImageFont& currentFont();
