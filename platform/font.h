#pragma once

#include <memory>
#include <string>

// A font rendered once into glyph images; bytes 0-255 are Latin-1 characters.
class ImageFont;
using ImageFontRef = std::shared_ptr<ImageFont>;

// Null when the file cannot be read as a vector font; lastLoadFailure() then says why.
// A file too large for any font is refused before it is read, and one whose glyphs at
// this size would take far more room than a font of the size needs before they are drawn.
ImageFontRef LoadImageFont(const std::string& path, int pixelSize);

// The font text draws with before any other is selected.
ImageFontRef builtInFont();
