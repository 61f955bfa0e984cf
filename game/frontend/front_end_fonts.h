#pragma once

#include <array>

#include "platform/font.h"

// The front end's font file, "Data/Font.dfont", at every size the front end draws: the
// menus' 14, 20, 24, 30 and 36 pixels and the first-run pilot entry's 40 and 48. The file
// is read once for all of them, and used at all of them or at none.
class FrontEndFonts {
public:
    // When the file cannot be used at every size, every size is null, which selects the
    // built-in font, and one line on stderr names the file (in full) and the reason.
    static FrontEndFonts load();

    // Null (the built-in font) for a size the front end does not draw.
    ImageFontRef at(int pixelSize) const;

    static constexpr std::array<int, 7> sizes = {14, 20, 24, 30, 36, 40, 48};

private:
    std::array<ImageFontRef, sizes.size()> fonts_;
};
