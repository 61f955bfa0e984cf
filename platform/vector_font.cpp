#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/image_font.h"

namespace {

// FreeType's library and face, released however loading ends.
class FreeTypeFace {
public:
    explicit FreeTypeFace(const std::string& path) {
        if (FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
            return;
        }
        if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) face_ = nullptr;
    }
    ~FreeTypeFace() {
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    FT_Face face() const { return face_; }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

uint8_t coverageAt(const FT_Bitmap& bitmap, int x, int y) {
    const unsigned char* row = bitmap.buffer + ptrdiff_t(y) * bitmap.pitch;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (row[x / 8] >> (7 - x % 8) & 1) ? 255 : 0;
    return row[x];
}

// A code point the font lacks takes no room and draws nothing.
GlyphBitmap renderGlyph(FT_Face face, unsigned long codePoint, int ascender) {
    GlyphBitmap glyph;
    const FT_UInt index = FT_Get_Char_Index(face, codePoint);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return glyph;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.advance = int((slot->advance.x + 32) >> 6);
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return glyph;
    glyph.width = int(bitmap.width);
    glyph.height = int(bitmap.rows);
    glyph.offsetX = slot->bitmap_left;
    glyph.offsetY = ascender - slot->bitmap_top;
    glyph.coverage.resize(size_t(glyph.width) * glyph.height);
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x) glyph.coverage[size_t(y) * glyph.width + x] = coverageAt(bitmap, x, y);
    return glyph;
}

}  // namespace

ImageFontRef LoadImageFont(const std::string& path, int pixelSize) {
    if (pixelSize <= 0 || pixelSize > 1000) return nullptr;
    const FreeTypeFace font(path);
    const FT_Face face = font.face();
    if (!face || FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0) return nullptr;
    // Latin-1 bytes are Unicode code points; a font without a Unicode map keeps its own.
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    const int ascender = int((face->size->metrics.ascender + 63) >> 6);
    const int lineHeight = int((face->size->metrics.height + 63) >> 6);
    std::array<GlyphBitmap, 256> glyphs;
    for (unsigned long code = 0; code < glyphs.size(); ++code) glyphs[code] = renderGlyph(face, code, ascender);
    return std::make_shared<ImageFont>(glyphs, lineHeight, imageFilterFlag);
}
