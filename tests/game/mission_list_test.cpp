/*
 * Drives the level list screen through input scripted poll by poll, and checks which level paths
 * it hands to the mission player, what it prints, and what it writes to the progress and scores
 * files. Each test seeds progress through setProgress and schedules clicks or key presses at polls
 * counted from firstLoopPoll. It then runs the screen through visit or printedBy, and the
 * MissionStandIn records each launched path and answers with its next scripted result. Poll totals
 * are compared with firstLoopPoll and closingFrames, so the fixed lengths of the transitions and
 * fades are part of what is asserted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "front_end_harness.h"
#include "game/datafiles/user_settings.h"
#include "game/frontend/level_frame.h"
#include "game/frontend/level_list_screen.h"
#include "game/program_tables.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "support/named_cases.h"
#include "support/program_end.h"

namespace {

// Transition in (23 + 11 frames) and the fade-in (51); the screen's own loop starts with
// the next poll. Leaving takes the fade-out (25) and the transition out (11 + 23).
constexpr int firstLoopPoll = 34 + 51 + 1;
// After the click that leaves, the screen takes 59 more polls before it returns, so a leave at
// poll P ends with P + 59 polls in all.
constexpr int closingFrames = 25 + 34;

// With progress 3 the list opens on 04 Four.lvl. Up there stays put and Down moves to 03
// Three.lvl, so keyUp moves toward later missions and keyDown toward earlier ones, clamped at both
// ends.
constexpr int keyUp = 38, keyDown = 40;

// The launch zone is centred at (630, 355); the drawn disc at (600, 355).
void clickLaunch() { click(625, 355); }
void clickUpperArrow() { click(638, 187); }
void clickLowerArrow() { click(653, 518); }
// A click at x 540 lies left of the launch zone. The leave test shows that a click at x 549 leaves
// while one at x 555 does nothing.
void clickLeave() { click(540, 355); }

// Presses of one key that all land in one frame.
std::function<void()> presses(int key, int count) {
    // Returns one scheduled action that calls hitKey count times within a single poll, so the
    // screen must apply every press of a frame. From 04 Four, two Downs in one frame land on 02
    // Two.
    return [key, count] {
        for (int press = 0; press < count; ++press) hitKey(key);
    };
}

// Packs each value as four bytes, lowest byte first, to match the stored files byte for byte.
// le({1}) is four bytes long and le({0, 0, 0, 57, 0, 0}) is twenty-four.
std::string le(std::initializer_list<int32_t> values) {
    std::string bytes;
    for (const int32_t value : values)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<char>((uint32_t(value) >> shift) & 0xFF));
    return bytes;
}

// Stands in for the mission: records the paths it was given and answers with results.
struct MissionStandIn {
    explicit MissionStandIn(std::vector<int32_t> answers = {}) : results(std::move(answers)) {}
    std::vector<int32_t> results;
    std::vector<std::string> paths;
    // The returned player captures this, so the MissionStandIn must outlive the screen run.
    // results.at throws once the screen launches more missions than answers were given, so an
    // empty MissionStandIn turns any launch into a failure.
    MissionPlayer player() {
        return [this](const std::string& path) {
            paths.push_back(path);
            return results.at(paths.size() - 1);
        };
    }
};

class MissionList : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        // Random.lvl sits in the same folder, yet no test ever launches it. With only it left,
        // nothing can be launched, and winning 06 Six.lvl opens nothing further.
        addLevels({"01 One.lvl", "02 Two.lvl", "03 Three.lvl", "04 Four.lvl", "05 Five.lvl", "06 Six.lvl",
                   "Random.lvl"});
    }
    // Writes the limit as one 32-bit value. progressFile reads back whatever the screen left at
    // missionLimitPath.
    void setProgress(int32_t limit) const { folder_.write("Data/Player Settings.qvd", le({limit})); }
    std::string progressFile() const { return TempFolder::read(missionLimitPath); }

    std::string visit(ScriptedInput& input, MissionStandIn& missions) {
        const std::string printed = printedBy([&] { showLevelList(missions.player()); });
        // A poll count beyond firstLoopPoll shows that the screen's own loop ran at least one
        // frame.
        EXPECT_GT(input.polls(), firstLoopPoll);
        return printed;
    }
};

std::string level(const char* name) { return std::string("Data/Levels/") + name; }

TEST_F(MissionList, ANewProgressFileOpensTheSecondMissionSelected) {
    MissionStandIn missions({-1});
    ScriptedInput input;
    input.at(firstLoopPoll, clickLaunch).at(firstLoopPoll + 1, clickLeave);
    const std::string printed = visit(input, missions);
    // Without a progress file the screen creates one holding 1, which opens 01 and 02 and selects
    // 02 Two.lvl.
    EXPECT_EQ(progressFile(), le({1}));
    EXPECT_EQ(missions.paths, std::vector<std::string>{level("02 Two.lvl")});
    EXPECT_TRUE(contains(printed, "creating mission limit file (1)\n")) << printed;
    EXPECT_TRUE(contains(printed, "launching mission Data/Levels/02 Two.lvl\nSurvival percentage: -1\n"))
        << printed;
    // Launching costs no poll here because the player answers at once, so the count is the leave
    // poll, firstLoopPoll + 1, plus 59.
    EXPECT_EQ(input.polls(), firstLoopPoll + 1 + closingFrames);
}

// The longer tables of visits run one case a test, so that each case has a time-out of
// its own on a busy machine; a case's name says what it does.
template <typename Case>
class MissionListCases : public MissionList, public testing::WithParamInterface<Case> {};

struct SelectionCase {
    const char* name;
    std::vector<std::function<void()>> moves;
    const char* launched;
};
void PrintTo(const SelectionCase& selection, std::ostream* out) { *out << selection.name; }
using MissionListSelection = MissionListCases<SelectionCase>;

TEST_P(MissionListSelection, KeysAndArrowsMoveTheSelectionWithinTheOpenMissions) {
    setProgress(3);
    MissionStandIn missions({-1});
    ScriptedInput input;
    int poll = firstLoopPoll;
    // Moves are scheduled one per poll from firstLoopPoll on, and the launch comes on the poll
    // after the last move.
    for (const auto& move : GetParam().moves) input.at(poll++, move);
    input.at(poll, clickLaunch).at(poll + 1, clickLeave);
    visit(input, missions);
    EXPECT_EQ(missions.paths, std::vector<std::string>{level(GetParam().launched)});
}

// All cases start from progress 3, so 01 to 04 are open and 04 Four.lvl is selected. Five Downs
// clamp at 01 One.lvl, and three Ups in one frame clamp at 04 before the Down.
INSTANTIATE_TEST_SUITE_P(
    Moves, MissionListSelection,
    testing::Values(SelectionCase{"UpAtTheTop", {[] { hitKey(keyUp); }}, "04 Four.lvl"},
                    SelectionCase{"Down", {[] { hitKey(keyDown); }}, "03 Three.lvl"},
                    SelectionCase{"UpperArrowAtTheTop", {clickUpperArrow}, "04 Four.lvl"},
                    SelectionCase{"LowerArrow", {clickLowerArrow}, "03 Three.lvl"},
                    SelectionCase{"DownDownUp",
                                  {[] { hitKey(keyDown); }, [] { hitKey(keyDown); }, [] { hitKey(keyUp); }},
                                  "03 Three.lvl"},
                    SelectionCase{"DownPastTheFirst",
                                  {[] { hitKey(keyDown); }, [] { hitKey(keyDown); }, [] { hitKey(keyDown); },
                                   [] { hitKey(keyDown); }, [] { hitKey(keyDown); }},
                                  "01 One.lvl"},
                    SelectionCase{"TwoDownsInOneFrame", {presses(keyDown, 2)}, "02 Two.lvl"},
                    SelectionCase{"DownsPastTheFirstThenTwoUpsInOneFrame",
                                  {presses(keyDown, 5), presses(keyUp, 2)},
                                  "03 Three.lvl"},
                    SelectionCase{"UpsPastTheTopInOneFrameThenDown",
                                  {presses(keyUp, 3), presses(keyDown, 1)},
                                  "03 Three.lvl"}),
    caseName<SelectionCase>);

TEST_F(MissionList, WinningTheHighestOpenMissionOpensTheNextAndABetterResultIsKept) {
    setProgress(3);
    // bestScores is indexed from 0, so entry 3 belongs to 04 Four.lvl.
    bestScores[3] = 40;
    MissionStandIn missions({57, 30});
    ScriptedInput input;
    input.at(firstLoopPoll, clickLaunch).at(firstLoopPoll + 1, clickLaunch).at(firstLoopPoll + 2, clickLeave);
    const std::string printed = visit(input, missions);
    EXPECT_TRUE(contains(printed, "Survival percentage: 57\nNew high score 3: 57\n")) << printed;
    EXPECT_TRUE(contains(printed, "Survival percentage: 30\n")) << printed;
    EXPECT_FALSE(contains(printed, "New high score 3: 30")) << printed;
    EXPECT_EQ(bestScores[3], 57);
    // 57 beats the stored 40 and is kept, while the later 30 is not. The scores file holds six
    // 32-bit entries, one per mission.
    EXPECT_EQ(TempFolder::read(scoresPath), le({0, 0, 0, 57, 0, 0}));
    // A positive result on the highest open mission raises the limit from 3 to 4.
    EXPECT_EQ(progressFile(), le({4}));
    // The selection stays on mission 3 after it opened mission 4.
    EXPECT_EQ(missions.paths, (std::vector<std::string>{level("04 Four.lvl"), level("04 Four.lvl")}));
}

TEST_F(MissionList, WinningTheLastMissionKeepsTheProgress) {
    setProgress(5);
    MissionStandIn missions({100});
    ScriptedInput input;
    input.at(firstLoopPoll, clickLaunch).at(firstLoopPoll + 1, clickLeave);
    visit(input, missions);
    // Progress 5 already selects the sixth and last mission, so a win there leaves the limit at 5.
    EXPECT_EQ(missions.paths, std::vector<std::string>{level("06 Six.lvl")});
    EXPECT_EQ(progressFile(), le({5}));
    EXPECT_EQ(bestScores[5], 100);
}

struct ResultCase {
    const char* name;
    std::function<void()> select;
    int32_t result;
};
void PrintTo(const ResultCase& result, std::ostream* out) { *out << result.name; }
using MissionListResult = MissionListCases<ResultCase>;

TEST_P(MissionListResult, OnlyAWinOfTheHighestOpenMissionOpensAnother) {
    setProgress(3);
    MissionStandIn missions({GetParam().result});
    ScriptedInput input;
    input.at(firstLoopPoll, GetParam().select)
        .at(firstLoopPoll + 1, clickLaunch)
        .at(firstLoopPoll + 2, clickLeave);
    visit(input, missions);
    // Results of 0, -1 and -2 on the highest mission, or a win on 03 after a Down, all leave the
    // limit at 3.
    EXPECT_EQ(progressFile(), le({3}));
}

INSTANTIATE_TEST_SUITE_P(Results, MissionListResult,
                         testing::Values(ResultCase{"AnEarlierMissionWon", [] { hitKey(keyDown); }, 100},
                                         ResultCase{"TheHighestLost", [] {}, -1},
                                         ResultCase{"TheHighestWithNothingLeftOfTheConvoy", [] {}, 0},
                                         ResultCase{"TheHighestGoneFromTheFolder", [] {}, -2}),
                         caseName<ResultCase>);

TEST_F(MissionList, AMissionGoneSinceTheListingPlaysNothingAndChangesNothing) {
    setProgress(1);
    ScriptedInput input;
    input
        .at(firstLoopPoll,
            [this] {
                // The file disappears after the list was read, so the screen still launches that
                // path. Called without a player, it prints -2 as the survival percentage and
                // changes no score or progress.
                std::filesystem::remove(folder_ / "Data/Levels/02 Two.lvl");
                clickLaunch();
            })
        .at(firstLoopPoll + 1, clickLeave);
    const std::string printed = printedBy([] { showLevelList(); });
    EXPECT_TRUE(contains(printed, "launching mission Data/Levels/02 Two.lvl\nSurvival percentage: -2\n"))
        << printed;
    EXPECT_FALSE(contains(printed, "New high score")) << printed;
    EXPECT_EQ(progressFile(), le({1}));
}

TEST_F(MissionList, ClicksLeftOfTheLaunchZoneLeaveAndOtherClicksDoNothing) {
    setProgress(0);
    MissionStandIn missions;
    ScriptedInput input;
    input
        .at(firstLoopPoll, [] { click(900, 600); })      // empty space
        .at(firstLoopPoll + 1, [] { click(750, 345); })  // on the mission's name
        .at(firstLoopPoll + 2, [] { click(555, 100); })
        .at(firstLoopPoll + 3, [] { click(549, 100); });
    // Only the fourth click, at x 549, leaves, as the final poll count shows. Clicks on empty
    // space, on the mission's name and at x 555 do nothing.
    visit(input, missions);
    EXPECT_TRUE(missions.paths.empty());
    EXPECT_EQ(input.polls(), firstLoopPoll + 3 + closingFrames);
}

TEST_F(MissionList, AProgressValueBeyondTheMissionsIsKeptButNeverLaunchedPast) {
    setProgress(40);
    MissionStandIn missions({90, 90});
    ScriptedInput input;
    // With a limit of 40, Up clamps at 06 Six.lvl and Down reaches 05 Five.lvl. A win on 06 still
    // leaves 40 in the file, neither raised nor clamped.
    input.at(firstLoopPoll, [] { hitKey(keyUp); })
        .at(firstLoopPoll + 1, clickLaunch)
        .at(firstLoopPoll + 2, [] { hitKey(keyDown); })
        .at(firstLoopPoll + 3, clickLaunch)
        .at(firstLoopPoll + 4, clickLeave);
    visit(input, missions);
    EXPECT_EQ(missions.paths, (std::vector<std::string>{level("06 Six.lvl"), level("05 Five.lvl")}));
    EXPECT_EQ(progressFile(), le({40}));
}

TEST_F(MissionList, ANegativeProgressValueOpensTheFirstMission) {
    setProgress(-7);
    MissionStandIn missions({80});
    ScriptedInput input;
    input.at(firstLoopPoll, clickLaunch).at(firstLoopPoll + 1, clickLeave);
    visit(input, missions);
    EXPECT_EQ(missions.paths, std::vector<std::string>{level("01 One.lvl")});
    // A limit of -7 behaves like 0: 01 One.lvl is selected, and winning it writes 1.
    EXPECT_EQ(progressFile(), le({1}));
}

TEST_F(MissionList, AnEmptyFolderHasNothingToLaunch) {
    for (const char* name :
         {"01 One.lvl", "02 Two.lvl", "03 Three.lvl", "04 Four.lvl", "05 Five.lvl", "06 Six.lvl"})
        std::filesystem::remove(folder_ / (std::string("Data/Levels/") + name));
    MissionStandIn missions;
    ScriptedInput input;
    // Up, launch and the upper arrow all do nothing with no mission listed, and an empty
    // MissionStandIn would throw on any launch.
    input.at(firstLoopPoll, [] { hitKey(keyUp); })
        .at(firstLoopPoll + 1, clickLaunch)
        .at(firstLoopPoll + 2, clickUpperArrow)
        .at(firstLoopPoll + 3, clickLeave);
    visit(input, missions);
    EXPECT_TRUE(missions.paths.empty());
}

TEST_F(MissionList, InFullScreenThePointerIsHiddenOnlyDuringTheMission) {
    // Windowed 0 is full screen, where the pointer is hidden only while the mission plays. In
    // every case it is shown again once the list returns.
    for (const int32_t windowed : {0, 1}) {
        userSettings.windowed = windowed;
        int shownDuringMission = -1;
        MissionPlayer player = [&](const std::string&) {
            shownDuringMission = SDL_ShowCursor(SDL_QUERY);
            return -1;
        };
        ScriptedInput input;
        input.at(firstLoopPoll, clickLaunch).at(firstLoopPoll + 1, clickLeave);
        printedBy([&] { showLevelList(player); });
        EXPECT_EQ(shownDuringMission, windowed == 1 ? SDL_ENABLE : SDL_DISABLE) << windowed;
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE) << windowed;
    }
}

TEST_F(MissionList, TheQuitShortcutEndsTheProgramFromTheList) {
    ScriptedInput input;
    input.at(firstLoopPoll, [] {
        // The shortcut ends the program during that very poll, with exit code 0 and no further
        // poll.
        keyEvent(164, true);
        keyEvent(115, true);
    });
    const ProgramEnded ended =
        expectProgramEnd([] { printedBy([] { showLevelList(MissionStandIn{}.player()); }); });
    EXPECT_EQ(ended.code, 0);
    EXPECT_EQ(input.polls(), firstLoopPoll);
}

// Where the first fade-out frame drew black around the selected mission's name, which
// sits upright at (710, 330) when the arc is at rest. Leaving is a click at `leavePoll`;
// Down is hit at the first loop poll, so the arc starts turning there.
std::vector<bool> blackAroundSelectedName(int leavePoll) {
    // Collects one flag per pixel of the 320 by 90 area at (700, 300), in readDisplayPixels order.
    // The mask keeps the upper four bits of each of the three low bytes, so a pixel counts as
    // black only when each of those channels is below 16.
    std::vector<bool> black;
    ScriptedInput input;
    input.at(firstLoopPoll, [] { hitKey(keyDown); }).at(leavePoll, clickLeave);
    input.onEveryPoll([&](int poll) {
        // Pixels are read once, at poll leavePoll + 2, and the vector stays empty if the screen
        // never reaches that poll.
        if (poll != leavePoll + 2) return;  // the first fade-out frame has just been flipped
        for (const uint32_t pixel : readDisplayPixels(700, 300, 320, 90).pixels)
            black.push_back((pixel & 0xF0F0F0) == 0);
    });
    // Whatever turns by the clock (the rings' dots) stands still, so the two runs differ
    // only in the arc, however late each frame comes.
    setClockSource([] { return 5000u; });
    // The clock source stays fixed until the next line resets it, so later tests get the usual
    // clock back.
    MissionStandIn missions;
    printedBy([&] { showLevelList(missions.player()); });
    setClockSource({});
    return black;
}

TEST_F(MissionList, TheFadeOutShowsTheSelectionUprightAlsoWhenTheArcWasStillTurning) {
    setProgress(3);
    // Leaving six polls after the Down gives the arc time to settle, while leaving at
    // firstLoopPoll starts the fade-out in the same poll as the Down.
    const std::vector<bool> atRest = blackAroundSelectedName(firstLoopPoll + 6);
    const std::vector<bool> turning = blackAroundSelectedName(firstLoopPoll);
    ASSERT_FALSE(atRest.empty());
    // More than 100 black pixels shows that the name really is in the sampled area, so equal
    // vectors compare drawn text and not two empty areas.
    EXPECT_GT(std::count(atRest.begin(), atRest.end(), true), 100) << "the name is drawn there";
    EXPECT_EQ(turning, atRest);
}

// Two animations the screens themselves do not play.
TEST_F(MissionList, TheWhiteTransitionsCoverTheMenuAndUncoverIt) {
    // Brightness is the lowest byte of the pixel at the display's centre.
    const auto centreBrightness = [] { return readDisplayPixels(512, 384, 1, 1).pixels.at(0) & 0xFF; };
    {
        ScriptedInput input;
        whiteOutTransition(512, 384);
        // The white-out takes 26 + 31 polls and leaves the centre at 250 or brighter.
        EXPECT_EQ(input.polls(), 26 + 31);
        EXPECT_GE(centreBrightness(), 250u);
    }
    {
        ScriptedInput input;
        whiteInTransition(512, 384);
        EXPECT_EQ(input.polls(), 31 + 26);
        // Shapes fill again after the outlines.
        SetColor(255, 0, 0);
        SetAlpha(1.0f);
        DrawRect(100.0f, 100.0f, 50.0f, 50.0f);
        // A filled red rectangle reads back as 0x0000FF in the low 24 bits, which shows the
        // transition left the fill state and colour in working order.
        EXPECT_EQ(readDisplayPixels(125, 125, 1, 1).pixels.at(0) & 0xFFFFFF, 0x0000FFu);
    }
}

}  // namespace
