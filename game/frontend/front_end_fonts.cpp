/*
 * Reads the font file once for all seven front-end sizes and looks a font up by its pixel size.
 */
#include "game/frontend/front_end_fonts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/load_failure.h"

FrontEndFonts FrontEndFonts::load() {
    const char* const path = "Data/Font.dfont";
    FrontEndFonts fonts;
    const std::vector<ImageFontRef> loaded = LoadImageFonts(path, sizes);
    if (loaded.empty()) {
        reportLoadFailure(absolutePath(path), lastLoadFailure() + "; the built-in font is used");
        return fonts;
    }
    // Each loaded font goes to the slot whose size sits at the same position in `sizes`.
    std::copy(loaded.begin(), loaded.end(), fonts.fonts_.begin());
    return fonts;
}

ImageFontRef FrontEndFonts::at(int pixelSize) const {
    const auto size = std::find(sizes.begin(), sizes.end(), pixelSize);
    // The size's position in `sizes` is its index in fonts_: 30 sits at position 3, so it returns
    // fonts_[3].
    return size == sizes.end() ? nullptr : fonts_[size_t(size - sizes.begin())];
}
