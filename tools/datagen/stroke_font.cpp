/*
 * Draws text from a built-in stroke font. Each glyph is a set of polylines on a grid four units
 * wide and six tall with y pointing down, and each segment is filled onto a Field as a capsule.
 * One unit is style.height / 6, and slant shears the glyphs sideways. textWidth measures with the
 * same advances drawText steps by, and drawTextCentred uses that width to centre a string.
 */
#include "stroke_font.h"

#include <map>
#include <vector>

namespace {

using Stroke = std::vector<Point>;
using Glyph = std::vector<Stroke>;

// Shared by 'O', 'Q' and '0'. The ring ends by repeating its first point {1,0}, so the loop
// closes.
const Stroke ring = {{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}};
// Shared by 'P' and 'R'.
const Stroke bowl = {{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}};

const std::map<char, Glyph>& glyphs() {
    // The table is built on the first call and kept. Characters not listed, lowercase letters
    // included, draw nothing but still take a full advance. A stroke of one repeated point, as in
    // '.', ':' and '!', draws a single dot.
    static const std::map<char, Glyph> table = {
        {'A', {{{0, 6}, {0, 2}, {2, 0}, {4, 2}, {4, 6}}, {{0, 3.5}, {4, 3.5}}}},
        {'B',
         {{{0, 3}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}, {0, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}}}},
        {'C', {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}}}},
        {'D', {{{0, 0}, {0, 6}, {2.5, 6}, {4, 4.5}, {4, 1.5}, {2.5, 0}, {0, 0}}}},
        {'E', {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}}},
        {'F', {{{4, 0}, {0, 0}, {0, 6}}, {{0, 3}, {3, 3}}}},
        {'G', {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 3.5}, {2.5, 3.5}}}},
        {'H', {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}}},
        {'I', {{{1, 0}, {3, 0}}, {{2, 0}, {2, 6}}, {{1, 6}, {3, 6}}}},
        {'J', {{{4, 0}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
        {'K', {{{0, 0}, {0, 6}}, {{4, 0}, {0, 3.5}}, {{1.4, 2.6}, {4, 6}}}},
        {'L', {{{0, 0}, {0, 6}, {4, 6}}}},
        {'M', {{{0, 6}, {0, 0}, {2, 3}, {4, 0}, {4, 6}}}},
        {'N', {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}}},
        {'O', {ring}},
        {'P', {bowl}},
        {'Q', {ring, {{2.5, 4.5}, {4, 6}}}},
        {'R', {bowl, {{2, 3}, {4, 6}}}},
        {'S',
         {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
        {'T', {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}}},
        {'U', {{{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}}}},
        {'V', {{{0, 0}, {2, 6}, {4, 0}}}},
        {'W', {{{0, 0}, {1, 6}, {2, 3}, {3, 6}, {4, 0}}}},
        {'X', {{{0, 0}, {4, 6}}, {{4, 0}, {0, 6}}}},
        {'Y', {{{0, 0}, {2, 3}, {4, 0}}, {{2, 3}, {2, 6}}}},
        {'Z', {{{0, 0}, {4, 0}, {0, 6}, {4, 6}}}},
        {'0', {ring, {{3.5, 1}, {0.5, 5}}}},
        {'1', {{{1, 1}, {2, 0}, {2, 6}}, {{1, 6}, {3, 6}}}},
        {'2', {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {0, 6}, {4, 6}}}},
        {'3',
         {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}},
          {{1.5, 3}, {3, 3}}}},
        {'4', {{{3, 6}, {3, 0}, {0, 4}, {4, 4}}}},
        {'5', {{{4, 0}, {0, 0}, {0, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {0, 6}}}},
        {'6', {{{3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}}}},
        {'7', {{{0, 0}, {4, 0}, {1.5, 6}}}},
        {'8',
         {{{1, 3},
           {0, 2},
           {0, 1},
           {1, 0},
           {3, 0},
           {4, 1},
           {4, 2},
           {3, 3},
           {1, 3},
           {0, 4},
           {0, 5},
           {1, 6},
           {3, 6},
           {4, 5},
           {4, 4},
           {3, 3}}}},
        {'9', {{{4, 3}, {1, 3}, {0, 2}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}}}},
        {'-', {{{1, 3}, {3, 3}}}},
        {'!', {{{2, 0}, {2, 4}}, {{2, 6}, {2, 6}}}},
        {'.', {{{2, 6}, {2, 6}}}},
        {':', {{{2, 1.5}, {2, 1.5}}, {{2, 5}, {2, 5}}}},
    };
    return table;
}

double advance(char c, const TextStyle& style) {
    const double unit = style.height / 6.0;
    // A space advances 3 units with no gap; every other character advances 4 + gap units.
    return (c == ' ' ? 3.0 : 4.0 + style.gap) * unit;
}

}  // namespace

double textWidth(const std::string& text, const TextStyle& style) {
    double width = 0.0;
    for (char c : text) width += advance(c, style);
    // Drops the last character's gap so the width ends at the glyph's edge. With height 12 (unit
    // 2) and gap 1, "AB" gives 10 + 10 − 2 = 18. A trailing space carries no gap, so nothing is
    // dropped.
    if (!text.empty() && text.back() != ' ') width -= style.gap * style.height / 6.0;
    // The top row is shifted right by 6 × unit × slant = height × slant, so that much is added to
    // the width.
    return width + style.slant * style.height;
}

void drawText(Field& field, const std::string& text, double x, double y, const TextStyle& style) {
    const double unit = style.height / 6.0;
    const double radius = style.stroke * 0.5;
    for (char c : text) {
        const auto found = glyphs().find(c);
        if (found != glyphs().end()) {
            auto place = [&](const Point& p) {
                // The bottom row (y = 6) is unshifted, and higher points move right in proportion
                // to their height above it.
                return Point{x + p.x * unit + (6.0 - p.y) * unit * style.slant, y + p.y * unit};
            };
            for (const Stroke& stroke : found->second) {
                for (size_t i = 0; i < stroke.size(); ++i) {
                    const Point a = place(stroke[i]);
                    // The last point pairs with itself, so each stroke also ends in a zero-length
                    // capsule; this is what turns a one-point stroke into a dot.
                    const Point b = place(stroke[i + 1 < stroke.size() ? i + 1 : i]);
                    field.fillCapsule(a, b, radius, 1.0f);
                }
            }
        }
        x += advance(c, style);
    }
}

void drawTextCentred(Field& field, const std::string& text, double cx, double cy, const TextStyle& style) {
    // y is the top of the glyph grid, which spans exactly height, so subtracting half the height
    // centres the text vertically. The width includes the slant.
    drawText(field, text, cx - textWidth(text, style) * 0.5, cy - style.height * 0.5, style);
}
