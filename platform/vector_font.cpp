#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/font_bounds.h"
#include "platform/free_type_face.h"
#include "platform/image_font.h"
#include "platform/load_failure.h"

namespace {

// The pixel guards: what one size of a font within the em rule (font_bounds.h) can take,
// worked out from the rule's bounds so that no such font reaches them at any size. They
// stand for what the outlines judged cannot tell: a size as FreeType draws it, hinted,
// or from bitmaps the file holds for that size. Each is checked before the memory it
// guards is taken: a glyph's before it is drawn, the atlas's before its pixels are made.
//
// A measure of x em drawn at p pixels comes to at most x p 9/8 + 3 pixels: hinting may
// stretch a glyph by an eighth and snap an edge a pixel out, and each edge rounds
// outwards. A drawn glyph is at most that for 4 em each way and advances no more.
constexpr double hintingStretch = 9.0 / 8;
constexpr int64_t edgePixels = 3;

int64_t drawnPixels(double ems, int pixelSize) {
    return int64_t(std::ceil(ems * pixelSize * hintingStretch));
}

int64_t largestGlyphSide(int pixelSize) { return drawnPixels(farthestEms, pixelSize) + edgePixels; }

// The atlas packs the glyphs on shelves, each as tall as its tallest glyph, and opens a
// shelf when the next glyph does not fit: each full shelf and the glyph that did not fit
// are wider than the atlas, so the shelves are at most 1 + 2 T / W, where T is the row
// of all N glyphs side by side with their padding and W the atlas's width. The atlas is
// then at most W (tallest + 2 padding) + 2 T (tallest + padding) pixels. With each glyph
// c = 3 + 1 pixels beyond its stretched outline, that row is at most
// s^2 R + s c (sum of widths + N tallest) + c^2 N in square pixels, s = p 9/8 and R
// the rule's row; and widths summing to at most 4 N em, a tallest of at most 4 em and
// their product at most R give widths + N tallest at most 4 N + R / 4 em.
int64_t largestAtlasPixels(int pixelSize) {
    constexpr int64_t glyphs = 256, pixelsPerGlyph = edgePixels + atlasPadding;
    const double stretchedSize = pixelSize * hintingStretch;
    const double row = stretchedSize * stretchedSize * double(rowSquareEms) +
                       stretchedSize * pixelsPerGlyph * double(farthestEms * glyphs + rowSquareEms / 4) +
                       double(pixelsPerGlyph * pixelsPerGlyph * glyphs);
    const int64_t side = largestGlyphSide(pixelSize);
    const int64_t width = std::max<int64_t>(minimumAtlasWidth, side + 2 * atlasPadding);
    return width * (side + 2 * atlasPadding) + int64_t(std::ceil(2 * row));
}

std::string sizeText(int64_t width, int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

std::string atPixels(unsigned long code, int pixelSize) {
    return "character " + std::to_string(code) + " at " + std::to_string(pixelSize) + " pixels";
}

// The glyph FreeType has loaded into the slot, before it is drawn: loading sets the size
// it will be drawn at.
bool glyphWithinGuard(FT_GlyphSlot slot, unsigned long code, int pixelSize) {
    const int64_t side = largestGlyphSide(pixelSize);
    const FT_Bitmap& planned = slot->bitmap;
    if (planned.width > side || planned.rows > side) {
        setLoadFailure(atPixels(code, pixelSize) + " is " + sizeText(planned.width, planned.rows) +
                       " pixels, more than " + sizeText(side, side));
        return false;
    }
    const int64_t advance = (slot->advance.x + 32) >> 6;
    if (std::abs(advance) > side) {
        setLoadFailure(atPixels(code, pixelSize) + " advances " + std::to_string(advance) +
                       " pixels, more than " + std::to_string(side));
        return false;
    }
    return true;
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

// Bytes 0-255 drawn at the face's size, or nothing when a glyph is beyond its guard. A
// code point the font lacks takes no room and draws nothing.
std::optional<std::array<GlyphBitmap, 256>> drawGlyphs(FT_Face face, int pixelSize) {
    const int ascender = int((face->size->metrics.ascender + 63) >> 6);
    std::array<GlyphBitmap, 256> glyphs;
    for (unsigned long code = 0; code < glyphs.size(); ++code) {
        const FT_UInt index = FT_Get_Char_Index(face, code);
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) continue;
        if (!glyphWithinGuard(face->glyph, code, pixelSize)) return std::nullopt;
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
        setLoadFailure("its glyphs at " + std::to_string(pixelSize) + " pixels need an atlas of " +
                       sizeText(layout.width, layout.height) + " pixels, more than " +
                       std::to_string(largestAtlasPixels(pixelSize)));
        return nullptr;
    }
    return std::make_shared<ImageFont>(*glyphs, layout, lineHeight, imageFilterFlag);
}

}  // namespace

std::vector<ImageFontRef> LoadImageFonts(const std::string& path, std::span<const int> pixelSizes) {
    const FreeTypeFace font(path);
    const FT_Face face = font.face();
    if (!face) return {};
    if (const std::optional<std::string> why = whyBeyondEmRule(face)) {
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
