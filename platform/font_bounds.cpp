#include "platform/font_bounds.h"

#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

// In the order a refusal names the first one that fails.
constexpr std::string_view lettersAndDigits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The game's Latin-1 bytes are Unicode code points, looked up in the map FreeType selects
// as it opens a face: a Unicode map of the file's or, when it has none, one FreeType
// makes from the glyph names. A PostScript font has only that one; a font with maps of
// its own (TrueType, OpenType) must hold a Unicode one, as a map made from its names
// finds only the glyphs whose names are standard.
bool hasUnicodeMap(FT_Face face) {
    if (face->charmap == nullptr || face->charmap->encoding != FT_ENCODING_UNICODE) return false;
    return !FT_IS_SFNT(face) || FT_Get_CMap_Format(face->charmap) >= 0;
}

std::string characterText(char character) {
    return "\"" + std::string(1, character) + "\" (character " + std::to_string(int(character)) + ")";
}

// Whether the glyph, loaded in font units, has an outline to draw.
bool drawsSomething(FT_Face face, FT_UInt index) {
    return FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) == 0 &&
           face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_contours > 0;
}

std::optional<std::string> whyCannotWrite(FT_Face face) {
    if (!hasUnicodeMap(face)) return "it has no Unicode map";
    for (const char character : lettersAndDigits) {
        const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(character));
        if (index == 0) return "it lacks " + characterText(character) + "; a font must have A-Z, a-z and 0-9";
        if (!drawsSomething(face, index)) return "its " + characterText(character) + " draws nothing";
    }
    const FT_UInt space = FT_Get_Char_Index(face, ' ');
    if (space == 0) return "it lacks the space (character 32)";
    if (FT_Load_Glyph(face, space, FT_LOAD_NO_SCALE) != 0 || face->glyph->advance.x <= 0)
        return "its space does not advance";
    return std::nullopt;
}

std::string unitsText(int64_t units) { return std::to_string(units) + " font units"; }

// "-40000 font units, beyond -64 (4 em)": the bound on the value's side of zero.
std::string beyond(int64_t value, int64_t bound) {
    return unitsText(value) + ", beyond " + std::to_string(value < 0 ? -bound : bound) + " (" +
           std::to_string(farthestEms) + " em)";
}

std::optional<std::string> lineBeyondEmRule(FT_Face face, int64_t bound) {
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
std::optional<std::string> glyphBeyondEmRule(FT_GlyphSlot slot, const FT_BBox& box, int64_t bound) {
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

// The Latin-1 glyphs a face maps, set side by side in one row, each as tall as the
// tallest, in font units.
struct GlyphRow {
    int64_t length = 0;
    int64_t tallest = 0;
    // 256 glyphs of at most farthestEms each way: far inside 64 bits.
    int64_t squareUnits() const { return length * tallest; }
};

// Each Latin-1 glyph the face maps, judged alone; those that pass are added to the row.
std::optional<std::string> eachGlyphBeyondEmRule(FT_Face face, int64_t unitsPerEm, GlyphRow& row) {
    const int64_t bound = farthestEms * unitsPerEm;
    for (unsigned long code = 0; code < 256; ++code) {
        const FT_UInt index = FT_Get_Char_Index(face, code);
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) != 0) continue;
        const FT_BBox box = outlineBox(face->glyph);
        if (const std::optional<std::string> why = glyphBeyondEmRule(face->glyph, box, bound))
            return "character " + std::to_string(code) + *why;
        row.length += box.xMax - box.xMin;
        row.tallest = std::max<int64_t>(row.tallest, box.yMax - box.yMin);
    }
    return std::nullopt;
}

std::optional<std::string> rowBeyondEmRule(const GlyphRow& row, int64_t unitsPerEm) {
    if (row.squareUnits() <= rowSquareEms * unitsPerEm * unitsPerEm) return std::nullopt;
    return "its glyphs in one row, each as tall as the tallest, cover " +
           squareEmsText(row.squareUnits(), unitsPerEm) + " square em, beyond " +
           std::to_string(rowSquareEms);
}

}  // namespace

std::optional<std::string> whyBeyondEmRule(FT_Face face) {
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return "no outlines to draw at any size";
    if (std::optional<std::string> why = whyCannotWrite(face)) return why;
    const int64_t unitsPerEm = face->units_per_EM;
    if (std::optional<std::string> why = lineBeyondEmRule(face, farthestEms * unitsPerEm)) return why;
    GlyphRow row;
    if (std::optional<std::string> why = eachGlyphBeyondEmRule(face, unitsPerEm, row)) return why;
    return rowBeyondEmRule(row, unitsPerEm);
}
