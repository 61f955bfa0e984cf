#include "game/frontend/settings_screen.h"

#include <gtest/gtest.h>

#include "front_end_harness.h"
#include "game/datafiles/user_settings.h"
#include "game/frontend/display_modes.h"
#include "game/frontend/main_menu.h"
#include "game/program_tables.h"
#include "platform/draw.h"
#include "support/program_end.h"

namespace {

// The ring slides in over 25 frames and the entries fade in over 41; the screen's own
// loop starts with the next poll. Leaving takes 20 + 25 frames more.
constexpr int firstLoopPoll = 25 + 41 + 1;
constexpr int closingFrames = 20 + 25;

constexpr int keyA = 65, keyD = 68, keyZ = 90, keyBackspace = 8, keyEnter = 13, keyAlt = 164, keyF4 = 115;

// Entries sit at x = 350 and at these heights (the ring rests at (430, 455)).
constexpr int entryX = 352;
constexpr int leftEntryY = 255 + 5;
constexpr int pilotEntryY = 515 + 5;
constexpr int resolutionEntryY = 575 + 5;
constexpr int windowedEntryY = 605 + 5;
// Inside the ring, left of every entry; and outside it.
constexpr int offEntriesX = 300, offEntriesY = 455;
constexpr int outsideX = 100, outsideY = 455;

std::string preferencesFile() { return TempFolder::read(prefsPath); }

int32_t storedInteger(const std::string& file, size_t index) {
    int32_t value = 0;
    for (int byte = 3; byte >= 0; --byte) value = value << 8 | uint8_t(file.at(index * 4 + size_t(byte)));
    return value;
}

class SettingsScreen : public FrontEndTest {
protected:
    std::string visit() {
        std::string printed = printedBy(showSettings);
        EXPECT_TRUE(contains(printed, "saved:")) << printed;
        return printed;
    }
};

TEST_F(SettingsScreen, LeavingAtOnceRewritesThePreferencesAndKeepsTheDisplay) {
    userSettings.pilotName = "Ace";
    ScriptedInput input;
    input.at(firstLoopPoll, [] { click(outsideX, outsideY); });
    const std::string printed = visit();
    EXPECT_EQ(input.polls(), firstLoopPoll + closingFrames);
    EXPECT_FALSE(contains(printed, "I hope")) << printed;
    EXPECT_EQ(preferencesFile().size(), 37u);
    EXPECT_EQ(displayWidth(), 1024);
}

TEST_F(SettingsScreen, AClickInsideTheRingOffEveryEntryDoesNothing) {
    ScriptedInput input;
    input.at(firstLoopPoll, [] { click(offEntriesX, offEntriesY); }).at(firstLoopPoll + 2, [] {
        click(430, 455 + 260);  // below the ring
    });
    visit();
    EXPECT_EQ(input.polls(), firstLoopPoll + 2 + closingFrames);
}

TEST_F(SettingsScreen, AKeyCapturedForLeftIsBoundAndSaved) {
    ScriptedInput input;
    input.at(firstLoopPoll, [] { click(entryX, leftEntryY); })
        .at(firstLoopPoll + 3, [] { hitKey(keyA); })
        .at(firstLoopPoll + 4, [] { click(outsideX, outsideY); });
    visit();
    EXPECT_EQ(userSettings.leftKey, keyA);
    EXPECT_EQ(userSettings.leftKeyName, "a");
    EXPECT_EQ(storedInteger(preferencesFile(), 0), keyA);
    EXPECT_EQ(userSettings.rightKey, 39);
}

// The entries are 40 pixels apart, and measured in the 36-pixel font a click can lie on
// two of them: only the first takes it.
TEST_F(SettingsScreen, AClickOnTwoEntriesIsHandledByTheFirstOnly) {
    SetImageFont(frontEndFont36);
    const int lowestY = 255 + TextHeight("Left: Left Arrow");
    ASSERT_GE(lowestY, 295) << "the fonts no longer let the entries overlap";
    ScriptedInput input;
    input.at(firstLoopPoll, [lowestY] { click(entryX, lowestY); })
        .at(firstLoopPoll + 1, [] { hitKey(keyA); })
        .at(firstLoopPoll + 2, [] { hitKey(keyD); })
        .at(firstLoopPoll + 3, [] { click(outsideX, outsideY); });
    visit();
    EXPECT_EQ(userSettings.leftKey, keyA);
    EXPECT_EQ(userSettings.rightKey, 39);
}

TEST_F(SettingsScreen, KeyCaptureTakesTheHighestCodeOfAScanAndIgnoresEarlierHits) {
    ScriptedInput input;
    input.at(2, [] {
        hitKey(keyA);
        hitKey(keyD);
    });
    hitKey(keyZ);  // pending before the capture starts
    EXPECT_EQ(waitForKey(), keyD);
    EXPECT_EQ(input.polls(), 2);
}

TEST_F(SettingsScreen, EditingThePilotNameEmptyStartsAFirstRunNextTime) {
    userSettings.pilotName = "Ace";
    ScriptedInput input;
    input.at(firstLoopPoll, [] { click(entryX, pilotEntryY); });
    for (int poll = firstLoopPoll + 1; poll <= firstLoopPoll + 4; ++poll)
        input.at(poll, [] { hitKey(keyBackspace); });
    // Enter ends the edit and acts on nothing else.
    input.at(firstLoopPoll + 6, [] { hitKey(keyEnter); }).at(firstLoopPoll + 8, [] {
        click(outsideX, outsideY);
    });
    visit();
    EXPECT_EQ(userSettings.pilotName, "");
    EXPECT_EQ(preferencesFile().size(), 34u);
    EXPECT_EQ(input.polls(), firstLoopPoll + 8 + closingFrames);
}

// Keys that land in one frame, as a quick typist or a slow frame gives them.
TEST_F(SettingsScreen, TheNameEditSavesABurstOfKeysInTheOrderTyped) {
    userSettings.pilotName = "Ace";
    ScriptedInput input;
    input.at(firstLoopPoll, [] { click(entryX, pilotEntryY); })
        .at(firstLoopPoll + 1, [] { typeKeys(" zebx\bra moon"); })
        .at(firstLoopPoll + 2, [] { typeKeys("\b\b\b\b\b"); })
        .at(firstLoopPoll + 3, [] { hitKey(keyEnter); })
        .at(firstLoopPoll + 4, [] { click(outsideX, outsideY); });
    visit();
    EXPECT_EQ(preferencesFile().substr(32), "Ace zebra\r\n");
}

TEST_F(SettingsScreen, TheClickThatEndsTheEditIsUsedUp) {
    userSettings.pilotName = "Ace";
    ScriptedInput input;
    input.at(firstLoopPoll, [] { click(entryX, pilotEntryY); })
        .at(firstLoopPoll + 1, [] { typeKeys("d"); })
        // On the windowed entry, yet it only ends the edit.
        .at(firstLoopPoll + 2, [] { click(entryX, windowedEntryY); })
        .at(firstLoopPoll + 3, [] { click(outsideX, outsideY); });
    const std::string printed = visit();
    EXPECT_EQ(userSettings.pilotName, "Aced");
    EXPECT_EQ(userSettings.windowed, 1);
    EXPECT_FALSE(contains(printed, "I hope"));
}

// The shared entry reads typed characters: the one the key capture left behind is not
// typed into the name.
TEST_F(SettingsScreen, AKeyBoundBeforeTheEditIsNotTypedIntoTheName) {
    userSettings.pilotName = "Ace";
    ScriptedInput input;
    input.at(firstLoopPoll, [] { click(entryX, leftEntryY); })
        .at(firstLoopPoll + 1, [] { typeKeys("a"); })
        .at(firstLoopPoll + 2, [] { click(entryX, pilotEntryY); })
        .at(firstLoopPoll + 3, [] { typeKeys("d"); })
        .at(firstLoopPoll + 4, [] { hitKey(keyEnter); })
        .at(firstLoopPoll + 5, [] { click(outsideX, outsideY); });
    visit();
    EXPECT_EQ(userSettings.leftKey, keyA);
    EXPECT_EQ(userSettings.pilotName, "Aced");
}

TEST_F(SettingsScreen, TheResolutionStepsToTheNextOfferedModeAndReopensTheDisplayOnLeaving) {
    offerDisplayModes({{640, 480, 32, 60}, {1024, 768, 32, 60}, {800, 600, 32, 60}, {1280, 1024, 32, 60}});
    ASSERT_EQ(graphicsModeCount, 2);
    userSettings.modeIndex = 2;  // the last offered slot
    ScriptedInput input;
    input.at(firstLoopPoll, [] { click(entryX, resolutionEntryY); }).at(firstLoopPoll + 1, [] {
        click(outsideX, outsideY);
    });
    const std::string printed = visit();
    EXPECT_EQ(userSettings.modeIndex, 0);
    EXPECT_TRUE(contains(printed, "Going to windowed, I hope\n")) << printed;
    EXPECT_EQ(displayWidth(), 640);  // the system's first mode, whatever its width
    EXPECT_EQ(displayHeight(), 480);
    EXPECT_EQ(storedInteger(preferencesFile(), 7), 0);
}

TEST_F(SettingsScreen, WindowedClickedTwiceStillReopensTheDisplayInItsMode) {
    offerDisplayModes({{800, 600, 32, 60}});
    userSettings.modeIndex = 0;
    userSettings.windowed = 1;
    ScriptedInput input;
    input.at(firstLoopPoll, [] { click(entryX, windowedEntryY); })
        .at(firstLoopPoll + 2, [] { click(entryX, windowedEntryY); })
        .at(firstLoopPoll + 4, [] { click(outsideX, outsideY); });
    const std::string printed = visit();
    EXPECT_EQ(userSettings.windowed, 1);
    EXPECT_TRUE(contains(printed, "Going to windowed, I hope\n")) << printed;
    EXPECT_EQ(displayWidth(), 800);
}

TEST_F(SettingsScreen, AnEmptyOfferedSlotIsNeverOpened) {
    offerDisplayModes({{1024, 768, 32, 60}, {1024, 768, 16, 60}, {1024, 768, 32, 75}});
    ASSERT_EQ(graphicsModeCount, 1);  // slot 1 emptied
    userSettings.modeIndex = 0;
    ScriptedInput input;
    input.at(firstLoopPoll, [] { click(entryX, resolutionEntryY); }).at(firstLoopPoll + 1, [] {
        click(outsideX, outsideY);
    });
    const std::string printed = visit();
    EXPECT_EQ(userSettings.modeIndex, 1);
    EXPECT_TRUE(contains(printed, "display mode 0x0 cannot be opened, using a 1024x768 window\n")) << printed;
    EXPECT_EQ(displayWidth(), 1024);
}

TEST_F(SettingsScreen, TheQuitShortcutIsAKeyToCaptureThenQuitsFromTheList) {
    ScriptedInput input;
    input.at(firstLoopPoll, [] { click(entryX, leftEntryY); }).at(firstLoopPoll + 1, [] {
        keyEvent(keyAlt, true);
        keyEvent(keyF4, true);
    });
    std::string printed;
    const ProgramEnded ended = expectProgramEnd([&] { printedBy(showSettings, &printed); });
    EXPECT_EQ(ended.code, 0);
    // The capture takes the keys as a binding (Alt the higher code); the list's own
    // check in the same frame then quits.
    EXPECT_EQ(userSettings.leftKey, keyAlt);
    EXPECT_EQ(input.polls(), firstLoopPoll + 1);
    EXPECT_TRUE(contains(printed, "InstaQuit Activated!")) << printed;
}

}  // namespace
