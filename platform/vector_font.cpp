#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/font_bounds.h"
#include "platform/free_type_face.h"
#include "platform/image_font.h"
#include "platform/load_failure.h"

namespace {

// What one size of a font may cost in pixels: a glyph four times the pixel size each way
// and a few pixels more for the edges that small sizes round outwards, and all of them
// together an atlas of 256 squares of twice the pixel size, or the narrowest atlas's
// square at small sizes. A font within its bounds in ems (font_bounds.h) keeps inside
// these at every size; they stand guard over memory should FreeType's drawing of a size
// (its hinting, or bitmaps the file holds for that size) disagree with the outlines
// judged, and are checked before that memory is taken.
int largestGlyphSide(int pixelSize) { return 4 * pixelSize + 8; }

int64_t largestAtlasPixels(int pixelSize) {
    const int64_t square = 2 * int64_t(pixelSize);
    return std::max(256 * square * square, int64_t(minimumAtlasWidth) * minimumAtlasWidth);
}

std::string sizeText(int64_t width, int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

void setAtlasTooLarge(int pixelSize) {
    setLoadFailure("its glyphs at " + std::to_string(pixelSize) + " pixels need an atlas of more than " +
                   std::to_string(largestAtlasPixels(pixelSize)) + " pixels");
}

uint8_t coverageAt(const FT_Bitmap& bitmap, int x, int y) {
    const unsigned char* row = bitmap.buffer + ptrdiff_t(y) * bitmap.pitch;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (row[x / 8] >> (7 - x % 8) & 1) ? 255 : 0;
    return row[x];
}

// The glyph FreeType has drawn into the face's slot.
GlyphBitmap drawnGlyph(FT_GlyphSlot slot, int ascender) {
    GlyphBitmap glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.advance = int((slot->advance.x + 32) >> 6);
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return glyph;
    glyph.width = int(bitmap.width);
    glyph.height = int(bitmap.rows);
    glyph.offsetX = slot->bitmap_left;
    glyph.offsetY = ascender - slot->bitmap_top;
    glyph.coverage.resize(size_t(glyph.width) * glyph.height);
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            glyph.coverage[size_t(y) * glyph.width + x] = coverageAt(bitmap, x, y);
    return glyph;
}

// Bytes 0-255 drawn at the face's size, or nothing when a glyph or all of them together
// would pass the bounds above. A code point the font lacks takes no room and draws nothing.
std::optional<std::array<GlyphBitmap, 256>> drawGlyphs(FT_Face face, int pixelSize) {
    const int ascender = int((face->size->metrics.ascender + 63) >> 6);
    const int64_t side = largestGlyphSide(pixelSize);
    int64_t coverage = 0;
    std::array<GlyphBitmap, 256> glyphs;
    for (unsigned long code = 0; code < glyphs.size(); ++code) {
        const FT_UInt index = FT_Get_Char_Index(face, code);
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) continue;
        // Loading sets the size the glyph will be drawn at, without drawing it.
        const FT_Bitmap& planned = face->glyph->bitmap;
        if (planned.width > side || planned.rows > side) {
            setLoadFailure("character " + std::to_string(code) + " at " + std::to_string(pixelSize) +
                           " pixels is " + sizeText(planned.width, planned.rows) + " pixels, more than " +
                           sizeText(side, side));
            return std::nullopt;
        }
        coverage += int64_t(planned.width) * planned.rows;
        if (coverage > largestAtlasPixels(pixelSize)) {
            setAtlasTooLarge(pixelSize);
            return std::nullopt;
        }
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0)
            glyphs[code] = drawnGlyph(face->glyph, ascender);
    }
    return glyphs;
}

ImageFontRef imageFontAt(FT_Face face, int pixelSize) {
    if (pixelSize <= 0 || pixelSize > 1000) {
        setLoadFailure("no font is drawn at " + std::to_string(pixelSize) + " pixels");
        return nullptr;
    }
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0) {
        setLoadFailure("cannot be drawn at " + std::to_string(pixelSize) + " pixels");
        return nullptr;
    }
    const int lineHeight = int((face->size->metrics.height + 63) >> 6);
    const std::optional<std::array<GlyphBitmap, 256>> glyphs = drawGlyphs(face, pixelSize);
    if (!glyphs) return nullptr;
    const AtlasLayout layout = layOutAtlas(*glyphs);
    if (int64_t(layout.width) * layout.height > largestAtlasPixels(pixelSize)) {
        setAtlasTooLarge(pixelSize);
        return nullptr;
    }
    return std::make_shared<ImageFont>(*glyphs, layout, lineHeight, imageFilterFlag);
}

}  // namespace

std::vector<ImageFontRef> LoadImageFonts(const std::string& path, std::span<const int> pixelSizes) {
    const FreeTypeFace font(path);
    const FT_Face face = font.face();
    if (!face) return {};
    if (const std::optional<std::string> why = whyBeyondBounds(face)) {
        setLoadFailure(*why);
        return {};
    }
    std::vector<ImageFontRef> fonts;
    for (const int pixelSize : pixelSizes) {
        fonts.push_back(imageFontAt(face, pixelSize));
        if (!fonts.back()) return {};
    }
    return fonts;
}
