// The font file, loaded as the front end loads it (Data/Font.dfont in the current folder)
// at every size the game asks for, and a line of every Latin-1 character measured with
// each.

#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "game/frontend/front_end_fonts.h"
#include "platform/draw.h"
#include "platform/font.h"

namespace {

std::string everyCharacter() {
    std::string line;
    for (int code = 1; code < 256; ++code) line += static_cast<char>(code);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::filesystem::current_path(scratchFolder().path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string line = everyCharacter();
    scratchFolder().write("Data/Font.dfont", bytesOf(data, size));
    untilProgramEnd([&] {
        const FrontEndFonts fonts = FrontEndFonts::load();
        for (const int pixelSize : FrontEndFonts::sizes) {
            SetImageFont(fonts.at(pixelSize));
            TextWidth(line);
        }
    });
    SetImageFont(nullptr);
    return 0;
}
