// The front end's font file at the seven sizes it draws: used at all of them, each the
// size it is named for, or at none with one line naming the file and why, the built-in
// font then drawing everywhere. For a font of outlines the em rule alone decides
// (platform/font_bounds.h); the guards behind it are tested with the platform.

#include "game/frontend/front_end_fonts.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "front_end_harness.h"
#include "platform/image_font.h"
#include "platform/load_failure.h"
#include "support/font_digest.h"
#include "support/output_capture.h"
#include "support/temp_folder.h"

namespace {

const std::string fontFixtures = TALVORIC_FIXTURES "/../../fuzz/regressions/fuzz_font/";

struct FrontEndLoad {
    FrontEndFonts fonts;
    std::string fontPath;  // in full, as the line names it
    std::string printed;   // on stderr
};

// FrontEndFonts::load in a program folder of its own, its Data/Font.dfont put there by
// `install`.
FrontEndLoad loadInFolder(const std::function<void(const TempFolder&)>& install) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "Data");
    install(folder);
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    auto err = captureStderr();
    FrontEndLoad load{FrontEndFonts::load(), folder / "Data/Font.dfont", ""};
    load.printed = err.text();
    std::filesystem::current_path(saved);
    return load;
}

std::function<void(const TempFolder&)> fixture(const std::string& name) {
    return [name](const TempFolder& folder) {
        std::filesystem::copy_file(fontFixtures + name, folder / "Data/Font.dfont");
    };
}

// Refused (a reason given): every size null and one line on stderr, and each size asked
// alone refused for the same reason. Else drawn at every size, silently, and alone too.
void expectAllOrNone(const std::string& file, const char* reason) {
    const FrontEndLoad load = loadInFolder(fixture(file));
    for (const int size : FrontEndFonts::sizes)
        EXPECT_EQ(load.fonts.at(size) == nullptr, reason != nullptr) << size;
    EXPECT_EQ(load.printed, reason ? load.fontPath + ": " + reason + "; the built-in font is used\n" : "");
    for (const int size : FrontEndFonts::sizes) {
        const bool drawn = !LoadImageFonts(fontFixtures + file, std::array{size}).empty();
        EXPECT_EQ(drawn, reason == nullptr) << size << " alone: " << lastLoadFailure();
        if (reason) {
            EXPECT_EQ(lastLoadFailure(), reason) << size << " alone";
        }
    }
}

struct JudgedFont {
    const char* file;
    const char* reason;  // null: drawn at every size
};

TEST(FrontEndFont, AFontThatCannotBeUsedAtEverySizeIsUsedAtNoneWithOneLine) {
    const struct {
        const char* what;
        std::function<void(const TempFolder&)> install;
        const char* reason;
    } cases[] = {
        {"missing", [](const TempFolder&) {}, "no such file"},
        {"empty", [](const TempFolder& folder) { folder.write("Data/Font.dfont", ""); }, "an empty file"},
        {"not a font",
         [](const TempFolder& folder) { folder.write("Data/Font.dfont", std::string(4096, 'x')); },
         "not a font file that FreeType can read"},
        {"100 MB",
         [](const TempFolder& folder) {
             std::filesystem::resize_file(folder.write("Data/Font.dfont", "x"), 100'000'000);
         },
         "larger than 32 MiB; not read"},
        {"glyphs eight times their size", fixture("glyphs_eight_times_their_size.dfont"),
         "its ascender is 31424 font units, beyond 1028 (4 em)"},
        {"an advance of 2,000 em", fixture("advance_2000_em.ttf"),
         "character 105 advances 32000 font units, beyond 64 (4 em)"},
        {"a line 2,000 em high", fixture("line_height_2000_em.ttf"),
         "its line height is 32016 font units, beyond 64 (4 em)"},
        {"a W 4.3 em wide, within four times the size in pixels below 30", fixture("glyph_4_3_em_wide.ttf"),
         "character 87 is 4300 x 700 font units, beyond 4000 x 4000 (4 em each way)"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        const FrontEndLoad load = loadInFolder(entry.install);
        for (const int size : FrontEndFonts::sizes) EXPECT_EQ(load.fonts.at(size), nullptr) << size;
        EXPECT_EQ(load.printed, load.fontPath + ": " + entry.reason + "; the built-in font is used\n");
    }
}

// Fonts of boxes with an em of 1000 units, each at one of the rule's edges: drawn at
// every size, or refused at every size with the rule's line. The row at 99.9 % in glyphs
// that each take a shelf at 48 pixels has about the largest atlas the rule allows there,
// twice its row and more. The rows of two glyph heights are judged by their tallest
// glyph, though it is neither the last nor near the glyphs' own area.
TEST(FrontEndFont, TheEmRuleAloneDecidesAtEverySize) {
    const JudgedFont cases[] = {
        {"em_rule_ascender_at_4_em.ttf", nullptr},
        {"em_rule_ascender_past_4_em.ttf", "its ascender is 4001 font units, beyond 4000 (4 em)"},
        {"em_rule_descender_at_4_em.ttf", nullptr},
        {"em_rule_descender_past_4_em.ttf", "its descender is -4001 font units, beyond -4000 (4 em)"},
        {"em_rule_line_height_at_4_em.ttf", nullptr},
        {"em_rule_line_height_past_4_em.ttf", "its line height is 4001 font units, beyond 4000 (4 em)"},
        {"em_rule_advance_at_4_em.ttf", nullptr},
        {"em_rule_advance_past_4_em.ttf", "character 105 advances 4001 font units, beyond 4000 (4 em)"},
        {"em_rule_width_at_4_em.ttf", nullptr},
        {"em_rule_width_past_4_em.ttf",
         "character 87 is 4001 x 700 font units, beyond 4000 x 4000 (4 em each way)"},
        {"em_rule_height_at_4_em.ttf", nullptr},
        {"em_rule_height_past_4_em.ttf",
         "character 108 is 500 x 4001 font units, beyond 4000 x 4000 (4 em each way)"},
        {"em_rule_origin_at_4_em.ttf", nullptr},
        {"em_rule_origin_past_4_em.ttf",
         "character 111 lies 4001 font units, beyond 4000 (4 em) from its origin"},
        {"em_rule_row_95_percent.ttf", nullptr},
        {"em_rule_row_99_9_percent.ttf", nullptr},
        {"em_rule_row_99_9_percent_a_glyph_a_shelf.ttf", nullptr},
        {"em_rule_row_past.ttf",
         "its glyphs in one row, each as tall as the tallest, cover 512.1 square em, beyond 512"},
        {"em_rule_row_of_two_heights_inside.ttf", nullptr},
        {"em_rule_row_of_two_heights_past.ttf",
         "its glyphs in one row, each as tall as the tallest, cover 512.2 square em, beyond 512"},
    };
    for (const JudgedFont& entry : cases) {
        SCOPED_TRACE(entry.file);
        expectAllOrNone(entry.file, entry.reason);
    }
}

// The game's text is Latin-1 looked up in the Unicode map FreeType selects: one the file
// holds or, without one, one made from the glyph names. Each letter and digit must
// enclose some area, and the space must advance.
TEST(FrontEndFont, AFontMustDrawTheLettersDigitsAndSpace) {
    const JudgedFont cases[] = {
        {"lacks_lower_case.ttf", "it lacks \"a\" (character 97); a font must have A-Z, a-z and 0-9"},
        {"lacks_digits.ttf", "it lacks \"0\" (character 48); a font must have A-Z, a-z and 0-9"},
        {"lacks_latin_letters.ttf", "it lacks \"A\" (character 65); a font must have A-Z, a-z and 0-9"},
        // Their glyph names are none that FreeType knows, so no Unicode map is made.
        {"only_a_mac_roman_map.ttf", "it has no Unicode map"},
        {"only_a_symbol_map.ttf", "it has no Unicode map"},
        {"only_a_variation_sequence_map.ttf", "it has no Unicode map"},
        {"standard_names_only_a_mac_roman_map.ttf", nullptr},
        {"standard_names_without_a_map.ttf", nullptr},
        {"standard_names_mac_roman_map_first.ttf", nullptr},
        {"standard_names.cff", nullptr},
        {"letters_and_digits_draw_nothing.ttf", "its \"A\" (character 65) draws nothing"},
        {"g_draws_nothing.ttf", "its \"g\" (character 103) draws nothing"},
        {"a_of_one_point.ttf", "its \"A\" (character 65) draws nothing"},
        {"digit_on_one_line.ttf", "its \"5\" (character 53) draws nothing"},
        {"digit_without_an_outline.ttf", "its \"7\" (character 55) draws nothing"},
        {"letters_and_digits_in_one_place.ttf", "its \"A\" (character 65) draws nothing"},
        {"thin_and_dotted_letters.ttf", nullptr},
        {"lacks_space.ttf", "it lacks the space (character 32)"},
        {"space_does_not_advance.ttf", "its space does not advance"},
    };
    for (const JudgedFont& entry : cases) {
        SCOPED_TRACE(entry.file);
        expectAllOrNone(entry.file, entry.reason);
    }
}

// A font whose characters are found through its glyph names draws every Latin-1
// character as its twin with a Unicode map, whatever other maps it holds: "é" is drawn
// from the glyph named for it, not from the Mac Roman map, which puts it at 0x8E.
TEST(FrontEndFont, AFontFoundByItsGlyphNamesDrawsAsItsTwinWithAUnicodeMap) {
    const std::vector<ImageFontRef> twin =
        LoadImageFonts(fontFixtures + "standard_names.ttf", FrontEndFonts::sizes);
    ASSERT_EQ(twin.size(), FrontEndFonts::sizes.size()) << lastLoadFailure();
    for (const char* file : {"standard_names_only_a_mac_roman_map.ttf", "standard_names_without_a_map.ttf",
                             "standard_names_mac_roman_map_first.ttf"}) {
        SCOPED_TRACE(file);
        const std::vector<ImageFontRef> fonts = LoadImageFonts(fontFixtures + file, FrontEndFonts::sizes);
        ASSERT_EQ(fonts.size(), twin.size()) << lastLoadFailure();
        for (size_t size = 0; size < fonts.size(); ++size)
            EXPECT_EQ(fontDigest(*fonts[size]), fontDigest(*twin[size])) << FrontEndFonts::sizes[size];
    }
}

// Each size the front end hands out draws as the file drawn at that size alone.
TEST(FrontEndFont, TheBuiltFontLoadsSilentlyEachSizeTheSizeItIsNamedFor) {
    const std::string builtFont = builtData + "/Font.dfont";
    const FrontEndLoad load = loadInFolder([&builtFont](const TempFolder& folder) {
        std::filesystem::create_symlink(builtFont, folder / "Data/Font.dfont");
    });
    EXPECT_EQ(load.printed, "");
    for (const int size : FrontEndFonts::sizes) {
        const ImageFontRef font = load.fonts.at(size);
        ASSERT_NE(font, nullptr) << size;
        const std::vector<ImageFontRef> alone = LoadImageFonts(builtFont, std::array{size});
        ASSERT_EQ(alone.size(), 1u) << size;
        EXPECT_EQ(fontDigest(*font), fontDigest(*alone.front())) << size;
    }
}

}  // namespace
