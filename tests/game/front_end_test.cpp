/*
 * Tests the front end's display-mode choice, two helpers, and its screens: the zoom banner, pilot
 * name entry, main menu and fades. The DisplayModes tests feed mode lists to offerDisplayModes and
 * read back each slot, the count, the printed lines and the default index. The screen tests build
 * on FrontEndTest and script input poll by poll with ScriptedInput. Because every frame polls
 * once, the poll count tells how many frames a screen ran. printedBy captures standard output, and
 * expectProgramEnd catches the program ending with its exit code.
 */
#include "game/frontend/front_end.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "front_end_harness.h"
#include "game/datafiles/preferences_file.h"
#include "game/datafiles/user_settings.h"
#include "game/frame_input.h"
#include "game/frontend/display_modes.h"
#include "game/frontend/front_end_helpers.h"
#include "game/frontend/gui_text.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/pilot_name_entry.h"
#include "game/frontend/zoom_banner.h"
#include "game/program_tables.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/image_font.h"
#include "support/output_capture.h"
#include "support/program_end.h"

namespace {

// Virtual key codes, which the harness's scancodeOf maps back to SDL scancodes; a code that no
// scancode produces fails the test that uses it.
constexpr int keyBackspace = 8, keyTab = 9, keyEnter = 13, keyEscape = 27;
// Alt and F4 are pressed together, and never released, in TheQuitShortcutEndsTheMenu.
constexpr int keyAlt = 164, keyF4 = 115;

// ---- Offered display modes ----

struct OfferedSlot {
    // The slot the mode is expected in; any slot not named in the expected list must be empty.
    int slot;
    DisplayMode mode;
};

// Builds the program tables for a path the tests never write to, so each test starts from the mode
// list it hands offerDisplayModes.
class DisplayModes : public ProgramStateTest {
protected:
    void SetUp() override { makeProgramTables("/nowhere"); }
    // Checks the count, then every slot from 0 to graphicsModeSlots: a listed slot must match all
    // four fields, and an unlisted one must hold null.
    static void expectOffered(const std::vector<OfferedSlot>& expected, int32_t count) {
        EXPECT_EQ(graphicsModeCount, count);
        for (int slot = 0; slot < graphicsModeSlots; ++slot) {
            const DisplayMode* offered = offeredMode(slot);
            const auto wanted = std::find_if(expected.begin(), expected.end(),
                                             [slot](const OfferedSlot& entry) { return entry.slot == slot; });
            if (wanted == expected.end()) {
                EXPECT_EQ(offered, nullptr) << "slot " << slot;
                continue;
            }
            // ASSERT_NE returns from this helper before a null mode is dereferenced; the slots
            // after it go unchecked.
            ASSERT_NE(offered, nullptr) << "slot " << slot;
            EXPECT_EQ(offered->width, wanted->mode.width) << "slot " << slot;
            EXPECT_EQ(offered->height, wanted->mode.height) << "slot " << slot;
            EXPECT_EQ(offered->depth, wanted->mode.depth) << "slot " << slot;
            EXPECT_EQ(offered->hertz, wanted->mode.hertz) << "slot " << slot;
        }
    }
};

// These modes are already smallest first. Traced in the next test: width 640 keeps its first mode,
// the 16-bit one, and 1024 likewise keeps 16-bit at 60 Hz. 1280 keeps its only mode, while 800 and
// 1920 get no slot. The count reads back 2 although three slots are filled.
const std::vector<DisplayMode> firstWorkedList = {
    {640, 480, 16, 60},  {640, 480, 32, 60},  {800, 600, 32, 60},    {1024, 768, 16, 60},
    {1024, 768, 32, 60}, {1024, 768, 32, 75}, {1280, 1024, 32, 60}, {1920, 1080, 32, 60}};

TEST_F(DisplayModes, OneModePerOfferableWidthAfterTheSystemsFirst) {
    offerDisplayModes(firstWorkedList);
    expectOffered({{0, {640, 480, 16, 60}}, {1, {1024, 768, 16, 60}}, {2, {1280, 1024, 32, 60}}}, 2);
    EXPECT_EQ(printedBy(printOfferedModes), "640,480,16,60\n1024,768,16,60\n1280,1024,32,60\n");
    // The default is slot 1, the one holding 1024 x 768; the argument only comes back when no such
    // mode is offered.
    EXPECT_EQ(defaultModeIndex(2), 1);
}

TEST_F(DisplayModes, ALaterDeeperModeOfAnOfferedWidthEmptiesTheSecondSlot) {
    // Here the list is unordered, so the first 1024 mode is the 32-bit one and it is kept; the
    // 16-bit and 75 Hz modes after it take no slot.
    offerDisplayModes({{1024, 768, 32, 60}, {1024, 768, 16, 60}, {1024, 768, 32, 75}});
    expectOffered({{0, {1024, 768, 32, 60}}}, 1);
    EXPECT_EQ(printedBy(printOfferedModes), "1024,768,32,60\n");
    EXPECT_EQ(defaultModeIndex(2), 0);
}

// What the system hands over comes in SDL's largest-first order; the platform puts it
// in ascending order before the offered modes are chosen from it.
std::vector<DisplayMode> inPlatformOrder(std::vector<DisplayMode> modes) {
    // Sorts in place; the list is taken by value, so the caller's copy stays in SDL's order.
    orderDisplayModes(modes);
    return modes;
}

// Width decides before height, so 800 x 900 precedes 1024 x 600; depth comes before refresh, so
// 16-bit precedes both 32-bit modes.
TEST_F(DisplayModes, ThePlatformListsModesByWidthHeightDepthAndRefreshSmallestFirst) {
    const std::vector<DisplayMode> listed = inPlatformOrder(
        {{1024, 768, 32, 75}, {1024, 768, 32, 60}, {1024, 600, 32, 60}, {1024, 768, 16, 60}, {800, 900, 32, 60}});
    std::vector<std::string> texts;
    for (const DisplayMode& mode : listed)
        texts.push_back(std::to_string(mode.width) + "x" + std::to_string(mode.height) + "x" +
                        std::to_string(mode.depth) + "@" + std::to_string(mode.hertz));
    EXPECT_EQ(texts, (std::vector<std::string>{"800x900x32@60", "1024x600x32@60", "1024x768x16@60",
                                               "1024x768x32@60", "1024x768x32@75"}));
}

TEST_F(DisplayModes, TheFirstWorkedListGivenLargestFirstOffersTheSmallestModeFirst) {
    // Reversing the list mimics SDL's largest-first order; once sorted, the outcome equals the
    // unsorted ascending case above.
    offerDisplayModes(inPlatformOrder({firstWorkedList.rbegin(), firstWorkedList.rend()}));
    expectOffered({{0, {640, 480, 16, 60}}, {1, {1024, 768, 16, 60}}, {2, {1280, 1024, 32, 60}}}, 2);
    EXPECT_EQ(defaultModeIndex(2), 1);
}

TEST_F(DisplayModes, TheSecondWorkedListInPlatformOrderKeepsOneModeOfTheLowestDepth) {
    // These are the same modes as the unordered case, but sorting puts the 16-bit mode first, so
    // it is the one kept. The count here reads 0 rather than 1.
    offerDisplayModes(inPlatformOrder({{1024, 768, 32, 60}, {1024, 768, 16, 60}, {1024, 768, 32, 75}}));
    expectOffered({{0, {1024, 768, 16, 60}}}, 0);
    EXPECT_EQ(printedBy(printOfferedModes), "1024,768,16,60\n");
    EXPECT_EQ(defaultModeIndex(2), 0);
}

TEST_F(DisplayModes, WithoutAModeOf1024Or768TheIndexKeepsItsValueAndAnEmptySlotIsRepaired) {
    offerDisplayModes({{800, 600, 32, 60}, {1280, 1024, 32, 60}});
    // With no 1024 x 768 mode, the index passed in comes back unchanged: 2 gives 2.
    EXPECT_EQ(defaultModeIndex(2), 2);
    userSettings.modeIndex = 2;
    // Slot 2 is empty here, so repair prints its line and resets the index to 0.
    EXPECT_EQ(printedBy(repairModeIndex), "fixing resolution (mode turned up null)\n");
    EXPECT_EQ(userSettings.modeIndex, 0);
}

TEST_F(DisplayModes, AnIndexOutsideTheTableCountsAsAnEmptySlot) {
    offerDisplayModes({{800, 600, 32, 60}, {1024, 768, 32, 60}, {1280, 1024, 32, 60}});
    // Negative and oversized indexes, INT32_MIN among them, read as empty slots. Repair sets each
    // to 1, the 1024 x 768 slot.
    for (const int32_t stored : {-1, 100, 5000, INT32_MIN}) {
        EXPECT_EQ(offeredMode(stored), nullptr) << stored;
        userSettings.modeIndex = stored;
        EXPECT_EQ(printedBy(repairModeIndex), "fixing resolution (mode turned up null)\n");
        EXPECT_EQ(userSettings.modeIndex, 1) << stored;
    }
    // An index that names a filled slot is left alone, and nothing is printed.
    userSettings.modeIndex = 2;
    EXPECT_EQ(printedBy(repairModeIndex), "");
    EXPECT_EQ(userSettings.modeIndex, 2);
}

TEST_F(DisplayModes, NoSystemModeLeavesEverySlotEmpty) {
    offerDisplayModes({});
    expectOffered({}, 0);
    EXPECT_EQ(printedBy(printOfferedModes), "");
}

// Each case sets modeIndex to 0, so slot 0's mode is the one tried. An empty slot or a zero width
// falls back to a 1024 x 768 window and names the refused size, with 0x0 for an empty slot. Only a
// windowed value of 1 gives a window.
TEST_F(DisplayModes, TheGamesDisplayOpensInTheChosenModeOrA1024By768Window) {
    const struct {
        int32_t windowed;
        std::vector<DisplayMode> modes;
        const char* lines;
        int width, height;
    } cases[] = {
        {1, {{800, 600, 32, 60}}, "Going to windowed, I hope\n", 800, 600},
        {1,
         {},
         "Going to windowed, I hope\ndisplay mode 0x0 cannot be opened, using a 1024x768 window\n",
         1024,
         768},
        {0,
         {},
         "Going fullscreen, I hope\ndisplay mode 0x0 cannot be opened, using a 1024x768 window\n",
         1024,
         768},
        {1,
         {{0, 600, 32, 60}},
         "Going to windowed, I hope\ndisplay mode 0x600 cannot be opened, using a 1024x768 window\n",
         1024,
         768},
        {0, {{640, 480, 32, 60}}, "Going fullscreen, I hope\n", 640, 480},
        // A windowed value of 2 is no window: only 1 is.
        {2, {{640, 480, 32, 60}}, "Going fullscreen, I hope\n", 640, 480},
    };
    // The display is opened again for each case without being closed in between.
    for (const auto& entry : cases) {
        offerDisplayModes(entry.modes);
        userSettings.windowed = entry.windowed;
        userSettings.modeIndex = 0;
        EXPECT_EQ(printedBy(openGameDisplay), entry.lines);
        EXPECT_TRUE(displayOpen());
        EXPECT_EQ(displayWidth(), entry.width);
        EXPECT_EQ(displayHeight(), entry.height);
    }
}

// ---- Two helpers the screens do not use ----

TEST(FrontEndHelpers, FieldsAreCutFromTheFront) {
    // Fields count from 1, and an empty field between two separators counts as one. An n of zero
    // or below, or past the last field, gives an empty string, and so does the empty field after a
    // trailing separator.
    const struct {
        const char* text;
        int32_t n;
        const char* field;
    } cases[] = {
        {"a,bb,,ccc", 1, "a"}, {"a,bb,,ccc", 2, "bb"}, {"a,bb,,ccc", 3, ""},  {"a,bb,,ccc", 4, "ccc"},
        {"a,bb,,ccc", 5, ""},  {"a,bb,,ccc", 0, ""},   {"a,bb,,ccc", -3, ""}, {"", 1, ""},
        {"plain", 1, "plain"}, {"plain", 2, ""},       {"x,", 2, ""},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(nthField(entry.text, ',', entry.n), entry.field) << entry.text << " " << entry.n;

    std::string many;
    // The string has 120 fields, yet field 100 comes back empty while field 99 is returned, so
    // fields past the 99th are not reached.
    for (int field = 1; field <= 120; ++field) many += std::to_string(field) + ";";
    EXPECT_EQ(nthField(many, ';', 99), "99");
    EXPECT_EQ(nthField(many, ';', 100), "");
}

TEST(FrontEndHelpers, WaitFrameWaitsOneFrameOfTheRateFromTheStartReading) {
    const ProgramState state;
    uint32_t now = 5000;
    int readings = 0;
    // Each reading returns the fake time and then advances it 1 ms, so the readings themselves
    // make time pass.
    setClockSource([&] {
        ++readings;
        return now++;
    });
    // At 60 Hz a frame is 16 ms. The readings run 5000 to 5016, and the last one leaves now at
    // 5017.
    waitFrame(5000, 60);  // 16 ms
    EXPECT_EQ(now, 5017u);
    readings = 0;
    // The start lies long before now, so a single reading shows the frame is already over.
    waitFrame(4000, 60);  // long past
    EXPECT_EQ(readings, 1);
    // Rates of zero and below are only required to return.
    waitFrame(int32_t(now), 0);
    waitFrame(int32_t(now), -5);
}

// ---- Banner, pilot name, menu ----

using FrontEndStart = FrontEndTest;

// Left alone, the banner runs 191 polls. A click at poll 5 ends it after 5 polls and is consumed.
// Afterwards the scale, alpha, red and blue are back at full, even though SetColor changed them
// before the banner.
TEST_F(FrontEndStart, TheBannerLasts191FramesOrEndsAtAClick) {
    const ImageRef banner = frontEndGraphics->Get("zelbar_banner3");
    {
        ScriptedInput input;
        zoomBanner(banner);
        EXPECT_EQ(input.polls(), 191);
    }
    {
        ScriptedInput input;
        input.at(5, [] { click(10, 10); });
        SetColor(10, 20, 30);
        zoomBanner(banner);
        EXPECT_EQ(input.polls(), 5);
        EXPECT_EQ(MouseHit(1), 0);  // used up, so the next screen does not see it
    }
    EXPECT_EQ(drawState().scaleX, 1.0f);
    EXPECT_EQ(drawState().scaleY, 1.0f);
    EXPECT_EQ(drawState().alpha, 1.0f);
    EXPECT_EQ(drawState().red, 255);
    EXPECT_EQ(drawState().blue, 255);
}

// Each case is one frame of a fresh entry: what was typed in it, and the name after it.
TEST_F(FrontEndStart, PilotNameTakesTheFramesKeysInTheOrderTyped) {
    const struct {
        const char* what;
        const char* before;
        std::function<void()> frame;
        const char* after;
    } cases[] = {
        {"several presses keep their order", "", [] { typeKeys("zebra"); }, "zebra"},
        {"a letter pressed twice counts twice", "", [] { typeKeys("anna"); }, "anna"},
        {"Shift gives capitals press by press", "", [] { typeKeys("ZeBra"); }, "ZeBra"},
        {"spaces are kept", "a", [] { typeKeys(" b c "); }, "a b c "},
        {"other characters are dropped", "",
         [] {
             // Digits, punctuation and non-ASCII text are dropped, as are Tab, Enter and Escape;
             // only x survives.
             for (const char* text : {"1", "-", "\xC3\xA9", "x", "~"}) typeText(text);
             for (const int key : {keyTab, keyEnter, keyEscape}) hitKey(key);
         },
         "x"},
        {"a Backspace between letters takes back the one before it", "", [] { typeKeys("zebx\bra"); },
         "zebra"},
        {"Backspaces after the letters each remove one", "Ace", [] { typeKeys("dy\b\b\b"); }, "Ac"},
        {"five Backspaces remove five characters", "Zebra Moon", [] { typeKeys("\b\b\b\b\b"); }, "Zebra"},
        {"more Backspaces than letters empty the name and stop there", "ab", [] { typeKeys("c\b\b\b\b\b"); },
         ""},
        {"Backspace on an empty name does nothing", "", [] { hitKey(keyBackspace); }, ""},
        {"letters after a Backspace on an empty name are kept", "", [] { typeKeys("\b\bab\b"); }, "a"},
        {"a held Backspace removes one character a repeat", "Zebra Moon", [] {
             // The key-repeat events go through the system queue and are delivered by pollSystem,
             // not by handleInputEvent. One press plus three repeats removes four characters,
             // taking "Moon" off "Zebra Moon".
             const SDL_Scancode backspace = scancodeOf(keyBackspace);
             pushKey(backspace, true);
             for (int repeat = 0; repeat < 3; ++repeat) pushKey(backspace, true, true);
             pushKey(backspace, false);
             pollSystem();
         },
         "Zebra "},
    };
    // Each case starts a fresh entry, delivers one frame's events, then applies them with a single
    // typePilotNameKeys call.
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        std::string name = entry.before;
        startPilotNameEntry();
        entry.frame();
        typePilotNameKeys(name);
        EXPECT_EQ(name, entry.after);
    }
}

// The keys are typed before startPilotNameEntry, so only the "s" typed after it is added to "Ace".
TEST_F(FrontEndStart, WhatWasTypedBeforeTheEntryStartedIsNotPartOfTheName) {
    typeKeys("old");
    hitKey(keyBackspace);
    std::string name = "Ace";
    startPilotNameEntry();
    typeKeys("s");
    typePilotNameKeys(name);
    EXPECT_EQ(name, "Aces");
}

TEST_F(FrontEndStart, ANameWiderThanTheSampleTakesOnlyBackspace) {
    // Widths are measured in the 36-size front-end font. The name may run at most one character
    // past the width of the sample word.
    SetImageFont(frontEndFont36);
    std::string name;
    startPilotNameEntry();
    typeKeys("abcdefghijklmnopqrstuvwxyzabcdefghijklmn");
    typePilotNameKeys(name);
    const size_t full = name.size();
    EXPECT_GT(TextWidth(name), TextWidth("Quendarrowmalith"));
    EXPECT_LE(TextWidth(name.substr(0, full - 1)), TextWidth("Quendarrowmalith"));  // one character more at most
    // Once the name is full, both the letter and the space are refused, and the length stays the
    // same.
    typeKeys(" b");
    typePilotNameKeys(name);
    EXPECT_EQ(name.size(), full);
    hitKey(keyBackspace);
    typePilotNameKeys(name);
    EXPECT_EQ(name.size(), full - 1);
    typeKeys("b");
    typePilotNameKeys(name);
    ASSERT_EQ(name.size(), full);
    // A Backspace makes room for the letter after it in the same frame, not for the one before it.
    typeKeys("x\bzy");
    typePilotNameKeys(name);
    EXPECT_EQ(name.size(), full);
    EXPECT_EQ(name.back(), 'z');
}

// A damaged font whose glyphs have no width never stops a name by width; the character
// limit does, at a length the preferences file gives back whole.
TEST_F(FrontEndStart, ANameStopsAtItsCharacterLimitAndComesBackWholeFromThePreferences) {
    // The glyph bitmaps are all empty, so every text width is zero and only the character limit
    // can stop the name.
    SetImageFont(std::make_shared<ImageFont>(std::array<GlyphBitmap, 256>{}, 10, 0));
    userSettings.pilotName = std::string(longestPilotName - 2, 'a');
    startPilotNameEntry();
    // Starting two short of longestPilotName, b and c fit and d is refused, so the limit is
    // longestPilotName characters.
    typeKeys("bcd");
    typePilotNameKeys(userSettings.pilotName);
    const std::string typed = std::string(longestPilotName - 2, 'a') + "bc";
    EXPECT_EQ(userSettings.pilotName, typed);
    // The save and load output is swallowed; the name must come back from the file at full length.
    printedBy([] {
        savePrefs();
        userSettings.pilotName.clear();
        loadPrefs();
    });
    EXPECT_EQ(userSettings.pilotName, typed);
}

TEST_F(FrontEndStart, TheFirstRunEntryEndsAtEnterOrAClickAndSavesTheName) {
    const struct {
        std::function<void()> ending;
        const char* name;
    } cases[] = {
        {[] { hitKey(keyEnter); }, "Ab"},
        {[] { click(500, 500); }, "Ab"},
    };
    for (const auto& entry : cases) {
        userSettings.pilotName = "";
        ScriptedInput input;
        // Enter or a click at poll 4 ends the entry after exactly 4 polls.
        input
            .at(1, [] { typeKeys("A"); })
            .at(2, [] { typeKeys("b"); })
            .at(4, entry.ending);
        const std::string printed = printedBy([] { runPilotNameEntry(FrontEndFonts::load()); });
        EXPECT_EQ(input.polls(), 4);
        EXPECT_EQ(userSettings.pilotName, entry.name);
        // The saved block is printed before the name; its numbers are compared as they stand.
        EXPECT_TRUE(contains(printed, "saved:\n37\n39\n38\n40\n32\n162\n1\n2\nAb\n")) << printed;
        const std::string file = TempFolder::read(prefsPath);
        // The name starts at byte 32 of the preferences file and ends with CR LF.
        EXPECT_EQ(file.substr(32), "Ab\r\n");
        // The ending click or Enter is consumed, so the menu that follows does not see it.
        EXPECT_EQ(MouseHit(1) + KeyHit(keyEnter), 0);
    }
}

// Keys that land in one frame, as a quick typist or a slow frame gives them.
TEST_F(FrontEndStart, TheFirstRunEntrySavesABurstOfKeysInTheOrderTyped) {
    userSettings.pilotName = "";
    ScriptedInput input;
    // Frame one gives "zeb", then "zebra", then "zebra moon"; the five Backspaces in frame two
    // leave "zebra".
    input.at(1, [] { typeKeys("zebx\bra moon"); })
        .at(2, [] { typeKeys("\b\b\b\b\b"); })
        .at(3, [] { hitKey(keyEnter); });
    printedBy([] { runPilotNameEntry(FrontEndFonts::load()); });
    EXPECT_EQ(TempFolder::read(prefsPath).substr(32), "zebra\r\n");
}

TEST_F(FrontEndStart, EnterAtOnceSavesTheEmptyName) {
    userSettings.pilotName = "";
    ScriptedInput input;
    input.at(1, [] { hitKey(keyEnter); });
    printedBy([] { runPilotNameEntry(FrontEndFonts::load()); });
    EXPECT_EQ(input.polls(), 1);
    // 34 bytes is the 32 bytes before the name plus CR LF, with no name between them.
    EXPECT_EQ(TempFolder::read(prefsPath).size(), 34u);
}

// A point on the left part of a main-menu button, as measured in the menu's font.
std::pair<int, int> onButton(int slot) {
    // The point lies 5 pixels in from the button's x and y, inside the text placed for that slot.
    const guiText& button = *guiTexts[size_t(slot)];
    return {button.x + 5, button.y + 5};
}

TEST_F(FrontEndStart, EachMenuButtonChoosesItsSlot) {
    // Each of the four buttons returns its slot after a single poll.
    for (int slot = 0; slot < 4; ++slot) {
        ScriptedInput input;
        const auto [x, y] = onButton(slot);
        input.at(1, [x, y] { click(x, y); });
        EXPECT_EQ(runMainMenu(), slot);
        EXPECT_EQ(input.polls(), 1);
    }
}

TEST_F(FrontEndStart, AClickOffTheButtonsLeavesTheMenuRunning) {
    ScriptedInput input;
    const auto [x, y] = onButton(2);
    // The click at poll 1 hits no button, so the menu runs on until slot 2 is clicked at poll 3.
    input.at(1, [] { click(900, 700); }).at(3, [x, y] { click(x, y); });
    EXPECT_EQ(runMainMenu(), 2);
    EXPECT_EQ(input.polls(), 3);
}

TEST_F(FrontEndStart, TheQuitShortcutEndsTheMenu) {
    ScriptedInput input;
    // Alt and F4 held down together at poll 2 end the program with code 0.
    input.at(2, [] {
        keyEvent(keyAlt, true);
        keyEvent(keyF4, true);
    });
    std::string printed;
    const ProgramEnded ended = expectProgramEnd([&] { printedBy(runMainMenu, &printed); });
    EXPECT_EQ(ended.code, 0);
    EXPECT_EQ(printed, "InstaQuit Activated!\n");
    EXPECT_EQ(input.polls(), 2);
}

TEST_F(FrontEndStart, TheMenuFadesInFromBlackAndOutToBlack) {
    ScriptedInput input;
    // The fade-in takes 101 polls.
    fadeInMenu();
    EXPECT_EQ(input.polls(), 101);
    drawMenu(0.0f);
    const uint32_t veiled = readDisplayPixels(512, 384, 1, 1).pixels.at(0);
    // The mask drops the high byte, so only the colour channels are checked.
    EXPECT_EQ(veiled & 0xFFFFFF, 0u);
    drawMenu(1.0f);
    const uint32_t open = readDisplayPixels(512, 384, 1, 1).pixels.at(0);
    EXPECT_NE(open & 0xFFFFFF, 0u);
    // The menu drawing leaves red at 0 and alpha at 0 in the draw state.
    EXPECT_EQ(drawState().red, 0);
    EXPECT_FLOAT_EQ(drawState().alpha, 0.0f);
}

TEST_F(FrontEndStart, QuitFadesToBlackOver101FramesAndEndsWithCodeZero) {
    userSettings.pilotName = "Ace";
    ScriptedInput input;
    const auto [x, y] = onButton(3);
    // The name is already set, so no entry screen runs. That gives 101 polls of fade-in, one menu
    // frame with the click, then 101 polls of fade-out to black.
    input.at(102, [x, y] { click(x, y); });  // the first menu frame after the fade-in
    const ProgramEnded ended = expectProgramEnd(runFrontEnd);
    EXPECT_EQ(ended.code, 0);
    EXPECT_EQ(input.polls(), 101 + 1 + 101);
    EXPECT_EQ(readDisplayPixels(512, 384, 1, 1).pixels.at(0) & 0xFFFFFF, 0u);
}

TEST_F(FrontEndStart, AFirstRunTakesThePilotNameBeforeTheMenu) {
    userSettings.pilotName = "";
    ScriptedInput input;
    const auto [x, y] = onButton(3);
    // An empty name runs the entry first, typed at poll 1 and ended by Enter at poll 2. The menu's
    // first frame after the fade-in then comes at poll 2 + 102.
    input.at(1, [] { typeKeys("a"); }).at(2, [] { hitKey(keyEnter); }).at(2 + 102, [x, y] { click(x, y); });
    std::string printed;
    const ProgramEnded ended = expectProgramEnd([&] { printedBy(runFrontEnd, &printed); });
    EXPECT_EQ(ended.code, 0);
    EXPECT_EQ(userSettings.pilotName, "a");
    EXPECT_TRUE(contains(printed, "saved:")) << printed;
    EXPECT_EQ(input.polls(), 2 + 101 + 1 + 101);
}

}  // namespace
