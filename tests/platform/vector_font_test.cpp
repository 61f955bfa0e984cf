// A font costs what its text needs: a font file whose glyphs at a size are far larger
// than the size is refused with the reason, before the memory they claim is taken,
// while the game's own font keeps room to spare at every size the front end draws.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/font.h"
#include "platform/load_failure.h"
#include "support/scaled_font.h"
#include "support/temp_folder.h"

namespace {

const std::string gameFont = TALVORIC_BUILD_DIR "/Data/Font.dfont";
// The game's font with its em square made 257 units in place of 2048 (and its bounding
// box scrambled): every glyph eight times its size. A fuzzer found it; it made the
// front end take over a gigabyte.
const std::string eightfoldFont =
    TALVORIC_FIXTURES "/../../fuzz/regressions/fuzz_font/glyphs_eight_times_their_size.dfont";
// The sizes the front end draws, and the smallest, where glyphs round outwards by a
// pixel or two and the atlas's narrowest width outweighs them.
constexpr int sizesToDraw[] = {1, 2, 3, 14, 20, 24, 30, 36, 40, 48};

// The game's font with glyphs 2048 / unitsPerEm times their size.
std::string gameFontWithUnitsPerEm(uint16_t unitsPerEm) {
    return withUnitsPerEm(TempFolder::read(gameFont), unitsPerEm);
}

TEST(VectorFont, TheGameFontLoadsAtEverySizeEvenWithGlyphsTwiceAsLarge) {
    TempFolder folder;
    const std::string twiceAsLarge = folder.write("twice.ttf", gameFontWithUnitsPerEm(1024));
    for (const int size : sizesToDraw) {
        EXPECT_NE(LoadImageFont(gameFont, size), nullptr) << size << ": " << lastLoadFailure();
        EXPECT_NE(LoadImageFont(twiceAsLarge, size), nullptr) << size << ": " << lastLoadFailure();
    }
}

// A glyph may be four times the size each way, and 8 pixels more; all the glyphs
// together as much as 256 squares of twice the size.
TEST(VectorFont, GlyphsFarLargerThanTheSizeAreRefusedWithTheReason) {
    TempFolder folder;
    const struct {
        const char* what;
        std::string path;
        int size;
        const char* reason;
    } cases[] = {
        {"eight times as large, as the fuzzer found", eightfoldFont, 14,
         "character 33 at 14 pixels is [0-9]+ x [0-9]+ pixels, more than 64 x 64"},
        {"six times as large", folder.write("six.ttf", gameFontWithUnitsPerEm(341)), 48,
         "character 33 at 48 pixels is [0-9]+ x [0-9]+ pixels, more than 200 x 200"},
        {"four times as large: each glyph fits, all of them do not",
         folder.write("four.ttf", gameFontWithUnitsPerEm(512)), 48,
         "its glyphs at 48 pixels need an atlas of more than 2359296 pixels"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        EXPECT_EQ(LoadImageFont(entry.path, entry.size), nullptr);
        EXPECT_THAT(lastLoadFailure(), testing::MatchesRegex(entry.reason));
    }
}

}  // namespace
