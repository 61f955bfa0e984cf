#include "platform/image_font.h"

#include <algorithm>

namespace {

int atlasWidthFor(const std::array<GlyphBitmap, 256>& glyphs) {
    int widest = 0;
    for (const GlyphBitmap& glyph : glyphs) widest = std::max(widest, glyph.width);
    return std::max(minimumAtlasWidth, widest + 2 * atlasPadding);
}

}  // namespace

AtlasLayout layOutAtlas(const std::array<GlyphBitmap, 256>& glyphs) {
    AtlasLayout layout;
    layout.width = atlasWidthFor(glyphs);
    int penX = atlasPadding, penY = atlasPadding, shelfHeight = 0;
    for (size_t code = 0; code < glyphs.size(); ++code) {
        const GlyphBitmap& bitmap = glyphs[code];
        Glyph& glyph = layout.glyphs[code];
        glyph = {0, 0, bitmap.width, bitmap.height, bitmap.offsetX, bitmap.offsetY, bitmap.advance};
        if (bitmap.width <= 0 || bitmap.height <= 0) continue;
        if (penX + bitmap.width + atlasPadding > layout.width) {
            penX = atlasPadding;
            penY += shelfHeight + atlasPadding;
            shelfHeight = 0;
        }
        glyph.atlasX = penX;
        glyph.atlasY = penY;
        penX += bitmap.width + atlasPadding;
        shelfHeight = std::max(shelfHeight, bitmap.height);
    }
    layout.height = penY + shelfHeight + atlasPadding;
    return layout;
}

ImageFont::ImageFont(const std::array<GlyphBitmap, 256>& glyphs, int lineHeight, int atlasFlags)
    : ImageFont(glyphs, layOutAtlas(glyphs), lineHeight, atlasFlags) {}

ImageFont::ImageFont(const std::array<GlyphBitmap, 256>& glyphs, const AtlasLayout& layout, int lineHeight,
                     int atlasFlags)
    : glyphs_(layout.glyphs), lineHeight_(lineHeight) {
    Pixmap atlas;
    atlas.width = layout.width;
    atlas.height = layout.height;
    atlas.pixels.assign(size_t(atlas.width) * atlas.height, 0x00FFFFFFu);
    for (size_t code = 0; code < glyphs.size(); ++code) {
        const GlyphBitmap& bitmap = glyphs[code];
        const Glyph& glyph = glyphs_[code];
        for (int y = 0; y < std::max(0, bitmap.height); ++y)
            for (int x = 0; x < std::max(0, bitmap.width); ++x)
                atlas.pixels[size_t(glyph.atlasY + y) * atlas.width + size_t(glyph.atlasX + x)] =
                    0x00FFFFFFu | uint32_t(bitmap.coverage[size_t(y) * bitmap.width + x]) << 24;
    }
    atlas_ = std::make_unique<Image>(std::move(atlas), atlasFlags);
}

int ImageFont::textWidth(std::string_view text) const {
    // Held once, at the end. An advance is an int, so 64 bits hold the sum of any text
    // shorter than 2^32 characters; a font file's are a few thousand pixels at most (its
    // em rule and the guard on its drawn glyphs, vector_font.cpp), so 64 bits hold the
    // sum of any text in memory.
    int64_t width = 0;
    for (const char character : text) width += glyphs_[static_cast<unsigned char>(character)].advance;
    return int(std::clamp(width, -int64_t{widestText}, int64_t{widestText}));
}
