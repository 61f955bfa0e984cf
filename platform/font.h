#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

// A font rendered once into glyph images; bytes 0-255 are Latin-1 characters.
class ImageFont;
using ImageFontRef = std::shared_ptr<ImageFont>;

// A vector font file at each of the pixel sizes, in their order, from one reading of the
// file. A font is used at every size or at none: empty when the file cannot be read as a
// vector font, when it breaks the em rule (font_bounds.h), or when a size as drawn
// passes the guards that stand behind that rule (vector_font.cpp); lastLoadFailure()
// then says why. A file too large for any font is refused before it is read.
std::vector<ImageFontRef> LoadImageFonts(const std::string& path, std::span<const int> pixelSizes);

// The font text draws with before any other is selected.
ImageFontRef builtInFont();
