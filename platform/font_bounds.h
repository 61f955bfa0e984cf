#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <optional>
#include <string>

// The em rule: what a font file may ask of the game, judged once from its outlines and
// metrics, in the font's own units against its em, before any size is drawn, so that the
// answer is the same at every size. What a size draws is guarded in pixels
// (vector_font.cpp).
// - It draws A-Z, a-z, 0-9 and the space: each is found in the Unicode map FreeType
//   selects (font_bounds.cpp says which), each letter and digit has an outline that
//   encloses some area, and the space advances.
// - Each of these is at most farthestEms (4 em): its ascender, descender and line height;
//   and for each Latin-1 character it maps, its advance, its glyph's width and height,
//   and how far the glyph lies from its origin.
// - Its glyphs set side by side in one row, each as tall as the tallest of them, cover
//   at most rowSquareEms (512 square em). A size's atlas packs the glyphs on shelves as
//   tall as their tallest, so this row, not the glyphs' own area, is what it can take:
//   at most twice the row, with a shelf and a pixel or two per glyph more
//   (vector_font.cpp).
// The game's font, DejaVu Sans, and the widest of its family stay near 1 em in every
// measure (a line of 1.17 em, advances of at most 1.12 em, glyphs of at most 1.16 em each
// way lying within 1.21 em of their origin) and its row covers 82 to 121 square em; of
// 392 fonts of a Debian desktop (DejaVu, Liberation, Noto, FreeFont, URW), none covers
// more than 130.
constexpr int64_t farthestEms = 4;
constexpr int64_t rowSquareEms = 512;

// Nothing when the face keeps the em rule, else the reason, naming the character or
// measure and the bound. Latin-1 characters are looked up in the face's Unicode map.
std::optional<std::string> whyBeyondEmRule(FT_Face face);
