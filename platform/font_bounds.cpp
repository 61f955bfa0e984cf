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

// The game's Latin-1 bytes are Unicode code points, looked up in the Unicode map FreeType
// selects as it opens a face: one the file holds or, when it holds none, one FreeType
// makes from the glyph names. A face without such a map finds none of them.
bool selectsUnicodeMap(FT_Face face) {
    return face->charmap != nullptr && face->charmap->encoding == FT_ENCODING_UNICODE;
}

FT_UInt unicodeGlyph(FT_Face face, FT_ULong code) {
    return selectsUnicodeMap(face) ? FT_Get_Char_Index(face, code) : 0;
}

// Whether the file holds a map of characters in Unicode. A font with maps of its own
// (TrueType, OpenType) must list one, a map of variation sequences (format 14) not
// counting; FreeType's maps made from names answer no format. A PostScript font holds
// none of its own, so the map made from its names stands for one.
bool holdsUnicodeMap(FT_Face face) {
    if (!FT_IS_SFNT(face)) return selectsUnicodeMap(face);
    for (FT_Int map = 0; map < face->num_charmaps; ++map) {
        const FT_CharMap charmap = face->charmaps[map];
        if (charmap->encoding != FT_ENCODING_UNICODE) continue;
        const FT_Long format = FT_Get_CMap_Format(charmap);
        if (format >= 0 && format != 14) return true;
    }
    return false;
}

// Why a character the game writes is not found: the file holds no map that could find
// it, or the map it holds lacks it.
std::string notFound(FT_Face face, const std::string& character) {
    return holdsUnicodeMap(face) ? "it lacks " + character : "it has no Unicode map";
}

// Appended piece by piece: GCC 12 warns of an overlapping copy, wrongly, where a literal
// is put before a string.
std::string characterText(char character) {
    return std::string(1, '"')
        .append(1, character)
        .append("\" (character ")
        .append(std::to_string(int(character)))
        .append(")");
}

// A point farther than this from the origin, in font units, lies far beyond the em rule,
// which refuses its glyph for its size; nearer points keep the cross products of
// contourEnclosesArea inside 64 bits.
constexpr FT_Pos farthestJudgedPoint = FT_Pos{1} << 30;

bool beyondJudgedPoints(const FT_Vector& point) {
    return std::abs(point.x) > farthestJudgedPoint || std::abs(point.y) > farthestJudgedPoint;
}

// Whether the contour's points leave the line through its first two distinct points:
// otherwise it is a point or a line, and covers no pixel however it is drawn.
bool contourEnclosesArea(const FT_Vector* points, int count) {
    const FT_Vector& origin = points[0];
    const FT_Vector* direction = std::find_if(points, points + count, [&origin](const FT_Vector& point) {
        return point.x != origin.x || point.y != origin.y;
    });
    if (direction == points + count) return false;
    const FT_Pos dx = direction->x - origin.x, dy = direction->y - origin.y;
    return std::any_of(points, points + count, [&](const FT_Vector& point) {
        return dx * (point.y - origin.y) != dy * (point.x - origin.x);
    });
}

// Whether any contour encloses area; an outline with points beyond the judged ones is
// left to the rule's bounds.
bool outlineEnclosesArea(const FT_Outline& outline) {
    if (std::any_of(outline.points, outline.points + outline.n_points, beyondJudgedPoints)) return true;
    int first = 0;
    for (int contour = 0; contour < outline.n_contours; ++contour) {
        const int last = outline.contours[contour];
        if (last < first || last >= outline.n_points) return false;
        if (contourEnclosesArea(outline.points + first, last - first + 1)) return true;
        first = last + 1;
    }
    return false;
}

// Whether the glyph, loaded in font units, has an outline that encloses any area.
bool drawsSomething(FT_Face face, FT_UInt index) {
    return FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) == 0 &&
           face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && outlineEnclosesArea(face->glyph->outline);
}

std::optional<std::string> whyCannotWrite(FT_Face face) {
    for (const char character : lettersAndDigits) {
        const FT_UInt index = unicodeGlyph(face, FT_ULong(character));
        if (index == 0)
            return notFound(face, characterText(character) + "; a font must have A-Z, a-z and 0-9");
        if (!drawsSomething(face, index)) return "its " + characterText(character) + " draws nothing";
    }
    const FT_UInt space = unicodeGlyph(face, ' ');
    if (space == 0) return notFound(face, "the space (character 32)");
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
