#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <optional>
#include <string>

// Whether every measure a font gives stays within what its text can need: its line
// (ascender, descender, line height) and, for each Latin-1 character it maps, its advance,
// the size of its glyph, how far the glyph lies from its origin, and all the glyphs
// together. Judged in the font's own units against its em before any size is drawn, so
// the answer is the same at every size. Nothing when the font is within its bounds, else
// the reason, naming the character or measure and the bound.
std::optional<std::string> whyBeyondBounds(FT_Face face);
