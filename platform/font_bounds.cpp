#include "platform/font_bounds.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// The game's font, DejaVu Sans, and the widest of its family, the serif bold italic, stay
// near one em in every measure: a line of 1.17 em (ascender 0.94, descender 0.24), advances
// of at most 1.12 em, glyphs of at most 1.16 em each way lying within 1.21 em of their
// origin, and 59 to 88 square em for all Latin-1 glyphs together. A font may go four
// times beyond that each way, and its glyphs together may cover 256 squares of 2 em, the
// room their atlas has at any size. Bounded so, a measure at the largest size a font is
// drawn at (1,000 pixels) is a few thousand pixels.
constexpr int64_t farthestEms = 4;
constexpr int64_t coverSquares = 256;
constexpr int64_t coverSquareEms = 2;

std::string unitsText(int64_t units) { return std::to_string(units) + " font units"; }

// "-40000 font units, beyond -64 (4 em)": the bound on the value's side of zero.
std::string beyond(int64_t value, int64_t bound) {
    return unitsText(value) + ", beyond " + std::to_string(value < 0 ? -bound : bound) + " (" +
           std::to_string(farthestEms) + " em)";
}

std::optional<std::string> lineBeyondBounds(FT_Face face, int64_t bound) {
    const struct {
        const char* name;
        int64_t value;
    } measures[] = {
        {"ascender", face->ascender}, {"descender", face->descender}, {"line height", face->height}};
    for (const auto& measure : measures)
        if (std::abs(measure.value) > bound)
            return std::string("its ") + measure.name + " is " + beyond(measure.value, bound);
    return std::nullopt;
}

// The glyph loaded in the face's slot, in font units.
std::optional<std::string> glyphBeyondBounds(FT_GlyphSlot slot, const FT_BBox& box, int64_t bound) {
    if (std::abs(slot->advance.x) > bound) return " advances " + beyond(slot->advance.x, bound);
    const int64_t width = box.xMax - box.xMin, height = box.yMax - box.yMin;
    if (width > bound || height > bound)
        return " is " + std::to_string(width) + " x " + unitsText(height) + ", beyond " +
               std::to_string(bound) + " x " + std::to_string(bound) + " (" + std::to_string(farthestEms) +
               " em each way)";
    const int64_t farthest =
        std::max({std::abs(box.xMin), std::abs(box.xMax), std::abs(box.yMin), std::abs(box.yMax)});
    if (farthest > bound) return " lies " + beyond(farthest, bound) + " from its origin";
    return std::nullopt;
}

// A glyph without an outline (an empty one, or an embedded bitmap) covers nothing here.
FT_BBox outlineBox(FT_GlyphSlot slot) {
    FT_BBox box{};
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Get_CBox(&slot->outline, &box);
    return box;
}

std::optional<std::string> glyphsBeyondBounds(FT_Face face, int64_t unitsPerEm) {
    const int64_t bound = farthestEms * unitsPerEm;
    int64_t cover = 0;
    for (unsigned long code = 0; code < 256; ++code) {
        const FT_UInt index = FT_Get_Char_Index(face, code);
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) != 0) continue;
        const FT_BBox box = outlineBox(face->glyph);
        if (const std::optional<std::string> why = glyphBeyondBounds(face->glyph, box, bound))
            return "character " + std::to_string(code) + *why;
        // Each side is within the bound, so the sum of 256 areas stays far inside 64 bits.
        cover += int64_t(box.xMax - box.xMin) * (box.yMax - box.yMin);
    }
    const int64_t square = coverSquareEms * unitsPerEm;
    if (cover <= coverSquares * square * square) return std::nullopt;
    const int64_t squareEms = (cover + unitsPerEm * unitsPerEm - 1) / (unitsPerEm * unitsPerEm);
    return "its glyphs together cover " + std::to_string(squareEms) + " square em, beyond " +
           std::to_string(coverSquares * coverSquareEms * coverSquareEms) + " (" +
           std::to_string(coverSquares) + " squares of " + std::to_string(coverSquareEms) + " em)";
}

}  // namespace

std::optional<std::string> whyBeyondBounds(FT_Face face) {
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return "no outlines to draw at any size";
    const int64_t unitsPerEm = face->units_per_EM;
    if (std::optional<std::string> why = lineBeyondBounds(face, farthestEms * unitsPerEm)) return why;
    return glyphsBeyondBounds(face, unitsPerEm);
}
