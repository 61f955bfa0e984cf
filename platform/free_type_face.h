#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

// FreeType's library and a face read from a font file's bytes, released however loading
// ends. The file is read once; every size is drawn from the same face. FreeType selects
// the face's Unicode map, when it has one, as it opens it. Why it could not be read goes
// to lastLoadFailure().
class FreeTypeFace {
public:
    explicit FreeTypeFace(const std::string& path);
    ~FreeTypeFace();
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    // Null when the file could not be read as a font.
    FT_Face face() const { return face_; }

private:
    void open(const std::string& path);

    std::string bytes_;  // FreeType reads the face from these while it lives
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};
