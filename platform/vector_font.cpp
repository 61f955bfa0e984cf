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

// The pixel guards: what one size may draw. The em rule (font_bounds.h) judges the
// outlines; a size as FreeType draws it can come out larger, hinted by the font's
// instructions or drawn from bitmaps the file holds for that size. The guards allow what
// the rule's bounds come to when drawing stretches a measure by at most hintingStretch
// and moves its edges out by at most edgePixels: hinting may stretch a glyph by an
// eighth and snap an edge a pixel out, and each edge rounds outwards. A size that draws
// more is refused with a line in pixels, and with it the font at every size asked
// together. Each guard is checked before the memory it guards is taken: a glyph's before
// it is drawn, the atlas's before its pixels are made.
constexpr double hintingStretch = 9.0 / 8;
constexpr int64_t edgePixels = 3;

int64_t drawnPixels(double ems, int pixelSize) {
    return int64_t(std::ceil(ems * pixelSize * hintingStretch));
}

// A drawn glyph is at most this each way, and advances no more.
int64_t largestGlyphSide(int pixelSize) { return drawnPixels(farthestEms, pixelSize) + edgePixels; }

// The atlas packs the glyphs on shelves, each as tall as its tallest glyph, and opens a
// shelf when the next glyph does not fit, so each full shelf and the glyph that did not
// fit are wider than the atlas. Set side by side, each as tall as the tallest and each
// with its padding, the glyphs cover sideBySidePixels; the shelves after the first then
// cover at most 2 sideBySidePixels, and the first at most the atlas's width by the
// largest glyph side with its padding.
//
// Each of the `glyphs`, drawn and padded, is at most pixelsPerGlyph wider and taller
// than its outline at stretchedSize, the size stretched by hintingStretch. The outlines'
// widths sum to at most farthestEms x glyphs em, the tallest is at most farthestEms em
// and the two multiply to at most rowSquareEms, so the widths and glyphs x the tallest
// sum to at most farthestEms x glyphs + rowSquareEms / farthestEms em, and
// sideBySidePixels is at most
//     stretchedSize^2 x rowSquareEms
//   + stretchedSize x pixelsPerGlyph x (farthestEms x glyphs + rowSquareEms / farthestEms)
//   + pixelsPerGlyph^2 x glyphs.
int64_t largestAtlasPixels(int pixelSize) {
    constexpr int64_t glyphs = 256, pixelsPerGlyph = edgePixels + atlasPadding;
    const double stretchedSize = pixelSize * hintingStretch;
    const double sideBySidePixels =
        stretchedSize * stretchedSize * double(rowSquareEms) +
        stretchedSize * pixelsPerGlyph * double(farthestEms * glyphs + rowSquareEms / farthestEms) +
        double(pixelsPerGlyph * pixelsPerGlyph * glyphs);
    const int64_t side = largestGlyphSide(pixelSize);
    const int64_t width = std::max<int64_t>(minimumAtlasWidth, side + 2 * atlasPadding);
    return width * (side + 2 * atlasPadding) + int64_t(std::ceil(2 * sideBySidePixels));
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
