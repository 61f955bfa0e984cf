// A font file is judged whole by the em rule (platform/font_bounds.h), before any size is
// drawn: a font beyond a bound is refused at every size with the same reason, while the
// game's own font, far inside every bound, draws as its pinned digests say. Behind the rule, the
// guards on what a size draws refuse what the outlines could not tell. The rule's edges
// are tested at the front end's sizes (tests/game/front_end_fonts_test.cpp).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/image_font.h"
#include "platform/load_failure.h"
#include "support/font_digest.h"
#include "support/scaled_font.h"
#include "support/temp_folder.h"

namespace {

const std::string gameFont = TALVORIC_BUILD_DIR "/Data/Font.dfont";
const std::string regressions = TALVORIC_FIXTURES "/../../fuzz/regressions/fuzz_font/";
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
    for (const std::string& path : {gameFont, twiceAsLarge}) {
        const std::vector<ImageFontRef> fonts = LoadImageFonts(path, sizesToDraw);
        ASSERT_EQ(fonts.size(), std::size(sizesToDraw)) << path << ": " << lastLoadFailure();
        for (const ImageFontRef& font : fonts) EXPECT_NE(font, nullptr);
    }
}

// Every glyph, advance, offset and atlas pixel of the game's font at the seven sizes the
// front end draws, pinned: neither the em rule nor the guards change how it draws.
TEST(VectorFont, TheGameFontDrawsAsPinned) {
    const struct {
        int size;
        uint64_t digest;
    } sizes[] = {
        {14, 0xfda929de973cf5b0ull}, {20, 0x3bbd884e7de917c3ull}, {24, 0x86cc880de5161c12ull},
        {30, 0x9935de14819a3893ull}, {36, 0xf035988835da5660ull}, {40, 0x2a25649dd33a7fe2ull},
        {48, 0xb98fec93bb113f5aull},
    };
    for (const auto& entry : sizes) {
        const std::vector<ImageFontRef> fonts = LoadImageFonts(gameFont, std::array{entry.size});
        ASSERT_EQ(fonts.size(), 1u) << entry.size << ": " << lastLoadFailure();
        EXPECT_EQ(fontDigest(*fonts.front()), entry.digest) << entry.size;
    }
}

// Each font is refused at every size, for the same reason.
TEST(VectorFont, AFontBeyondABoundInEmsIsRefusedAtEverySizeWithTheSameReason) {
    const struct {
        const char* what;
        std::string path;
        const char* reason;
    } cases[] = {
        {"the fuzzer's font, its em made 257 units in place of 2048",
         regressions + "glyphs_eight_times_their_size.dfont",
         "its ascender is 31424 font units, beyond 1028 (4 em)"},
        {"an advance of 2,000 em", regressions + "advance_2000_em.ttf",
         "character 105 advances 32000 font units, beyond 64 (4 em)"},
        {"a line 2,000 em high", regressions + "line_height_2000_em.ttf",
         "its line height is 32016 font units, beyond 64 (4 em)"},
        {"an ascender of 2,048 em", regressions + "ascender_2048_em.ttf",
         "its ascender is 32767 font units, beyond 64 (4 em)"},
        {"a descender of 2,048 em", regressions + "descender_2048_em.ttf",
         "its descender is -32767 font units, beyond -64 (4 em)"},
        {"a W 4.3 em wide, within four times the size in pixels below 30, refused at every size",
         regressions + "glyph_4_3_em_wide.ttf",
         "character 87 is 4300 x 700 font units, beyond 4000 x 4000 (4 em each way)"},
        {"glyphs 3.5 em square: each fits, all of them do not", regressions + "glyphs_3_5_em_square.ttf",
         "its glyphs in one row, each as tall as the tallest, cover 1151.5 square em, beyond 512"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        for (const int size : sizesToDraw) {
            EXPECT_TRUE(LoadImageFonts(entry.path, std::array{size}).empty()) << size;
            EXPECT_THAT(lastLoadFailure(), testing::Eq(entry.reason)) << size;
        }
        EXPECT_TRUE(LoadImageFonts(entry.path, sizesToDraw).empty());
    }
}

// Fonts whose outlines keep well within the em rule but which draw one size beyond it,
// from bitmaps held for that size or by instructions that move a point: the guards on
// what a size draws refuse it there, and with it the font at every size asked together.
// Every other size, drawn from the outlines, is drawn alone.
TEST(VectorFont, AGuardOnWhatASizeDrawsRefusesWhatTheOutlinesCannotTell) {
    const struct {
        const char* what;
        const char* file;
        int refusedSize;
        testing::Matcher<std::string> reason;
    } cases[] = {
        {"the glyph guard: a W 255 pixels wide", "bitmap_wider_than_its_size.ttf", 48,
         testing::Eq("character 87 at 48 pixels is 255 x 1 pixels, more than 219 x 219")},
        {"the glyph guard: an i that advances 255 pixels", "bitmap_advancing_beyond_its_size.ttf", 14,
         testing::Eq("character 105 at 14 pixels advances 255 pixels, more than 66")},
        {"the atlas guard: each pair of glyphs a shelf 138 pixels high", "bitmaps_a_shelf_a_pair.ttf", 30,
         testing::StartsWith("its glyphs at 30 pixels need an atlas of 256 x 6534 pixels, more than ")},
        {"the glyph guard: instructions draw a W a pixel higher than its side",
         "instructions_draw_past_the_guards_side.ttf", 14,
         testing::Eq("character 87 at 14 pixels is 9 x 67 pixels, more than 66 x 66")},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        const std::string path = regressions + entry.file;
        for (const int size : sizesToDraw) {
            const bool drawn = !LoadImageFonts(path, std::array{size}).empty();
            EXPECT_EQ(drawn, size != entry.refusedSize) << size << ": " << lastLoadFailure();
        }
        EXPECT_TRUE(LoadImageFonts(path, sizesToDraw).empty());
        EXPECT_THAT(lastLoadFailure(), entry.reason);
    }
}

// The glyph guard's side at 14 pixels is 4 em stretched by an eighth and 3 pixels: 66.
// The twin of this font whose W is drawn a pixel higher is refused above.
TEST(VectorFont, TheGlyphGuardDrawsAGlyphExactlyItsSide) {
    const std::string path = regressions + "instructions_draw_the_guards_side.ttf";
    const std::vector<ImageFontRef> fonts = LoadImageFonts(path, sizesToDraw);
    ASSERT_EQ(fonts.size(), std::size(sizesToDraw)) << lastLoadFailure();
    const auto at14 = std::ranges::find(sizesToDraw, 14) - std::begin(sizesToDraw);
    const Glyph& drawn = fonts[size_t(at14)]->glyph('W');
    EXPECT_EQ(drawn.height, 66);
    EXPECT_EQ(drawn.width, 9);
}

}  // namespace
