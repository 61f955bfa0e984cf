#include "platform/font_bounds.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

// In the order a refusal names the first one missing.
constexpr std::string_view lettersAndDigits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::optional<std::string> whyCannotWrite(FT_Face face) {
    for (const char character : lettersAndDigits)
        if (FT_Get_Char_Index(face, FT_ULong(character)) == 0)
            return "it lacks \"" + std::string(1, character) + "\" (character " +
                   std::to_string(int(character)) + "); a font must have A-Z, a-z and 0-9";
    return std::nullopt;
}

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

// A glyph without an outline (an empty one, or an embedded bitmap) takes no room here.
FT_BBox outlineBox(FT_GlyphSlot slot) {
    FT_BBox box{};
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Get_CBox(&slot->outline, &box);
    return box;
}

// "512.1": square font units in square em, a tenth rounded up, so a row past the bound
// never reads as on it.
std::string squareEmsText(int64_t squareUnits, int64_t unitsPerEm) {
    const int64_t tenths = (squareUnits * 10 + unitsPerEm * unitsPerEm - 1) / (unitsPerEm * unitsPerEm);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::optional<std::string> glyphsBeyondBounds(FT_Face face, int64_t unitsPerEm) {
    const int64_t bound = farthestEms * unitsPerEm;
    int64_t rowLength = 0, tallest = 0;
    for (unsigned long code = 0; code < 256; ++code) {
        const FT_UInt index = FT_Get_Char_Index(face, code);
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) != 0) continue;
        const FT_BBox box = outlineBox(face->glyph);
        if (const std::optional<std::string> why = glyphBeyondBounds(face->glyph, box, bound))
            return "character " + std::to_string(code) + *why;
        rowLength += box.xMax - box.xMin;
        tallest = std::max<int64_t>(tallest, box.yMax - box.yMin);
    }
    // 256 glyphs of at most 4 em each way: the row stays far inside 64 bits.
    const int64_t row = rowLength * tallest;
    if (row <= rowSquareEms * unitsPerEm * unitsPerEm) return std::nullopt;
    return "its glyphs in one row, each as tall as the tallest, cover " + squareEmsText(row, unitsPerEm) +
           " square em, beyond " + std::to_string(rowSquareEms);
}

}  // namespace

std::optional<std::string> whyBeyondEmRule(FT_Face face) {
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return "no outlines to draw at any size";
    if (std::optional<std::string> why = whyCannotWrite(face)) return why;
    const int64_t unitsPerEm = face->units_per_EM;
    if (std::optional<std::string> why = lineBeyondBounds(face, farthestEms * unitsPerEm)) return why;
    return glyphsBeyondBounds(face, unitsPerEm);
}
