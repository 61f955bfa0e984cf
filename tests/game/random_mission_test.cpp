/*
 * Exercises the random mission feature at three depths. The front-end screen is driven by scripted
 * mouse and key events at chosen poll numbers. The level generator's pools and its wave, convoy
 * and escort builders are driven by scripted random draws. A full run goes through
 * runRandomMission against the built level template in a temporary folder. Screen tests swap in a
 * RandomMissionPlayer that records each launch instead of playing it, while generator and run
 * tests replace the global shipInfos with small tables whose factions and weights make each draw
 * predictable.
 */
#include "game/mission/random_mission.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "assets/sound_pile.h"
#include "front_end_harness.h"
#include "game/asset_piles.h"
#include "game/frontend/random_mission_screen.h"
#include "game/mission/level.h"
#include "game/mission/mission.h"
#include "game/sound/music_player.h"
#include "game/world/ship_info.h"
#include "platform/byte_stream.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "support/output_capture.h"
#include "support/program_end.h"
#include "support/program_state.h"

namespace {

// ---- The screen ----

// The transition in takes 23 + 11 frames; the screen's loop starts with the next poll.
constexpr int firstLoopPoll = 34 + 1;
// Polls the screen spends closing after the leave click; the poll counts checked below are the
// leave poll plus this.
constexpr int closingFrames = 34;

// The choice column on a 1024-pixel display: 760 to 1014, the ship at (887, 143).
constexpr int shipX = 887, shipY = 143;
// Five pixels past each end of the 254-pixel track that starts at 740, so a press there pins a
// slider at its minimum or maximum: convoy 1 to 15, escort 0 to 100, enemy 50 to 800, as the end
// test shows.
constexpr int sliderLeftEnd = 740 - 5, sliderRightEnd = 740 + 254 + 5;
constexpr int convoySliderY = 293, escortSliderY = 393, enemySliderY = 493;
constexpr int pirateY = 603 + 5;

void clickLaunch() { click(625, 355); }
// Leaving only counts left of x 550, as OnlyClicksLeftOf550Leave checks, so 545 is inside the
// button.
void clickLeave() { click(545, 700); }

// One call the screen made to the launch callback; the defaulted equality and the printer below
// let EXPECT_EQ compare whole lists of them and show them on failure.
struct Launch {
    std::string shipType;
    int32_t faction, convoy, escort, enemy;
    bool operator==(const Launch&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Launch& launch) {
    return out << launch.shipType << ", " << launch.faction << ", " << launch.convoy << ", " << launch.escort
               << ", " << launch.enemy;
}

// Ship type for the screen tests with full 255 tint on each channel; only playerSelectable 1 is
// offered, so the 0 and 2 entries test the skipping.
std::shared_ptr<shipinfo> shipType(const std::string& name, const std::string& graphic, int selectable) {
    auto type = std::make_shared<shipinfo>();
    type->name = name;
    type->graphic = graphic;
    type->playerSelectable = selectable;
    type->tintRed = type->tintGreen = type->tintBlue = 255;
    return type;
}

// Every test starts with Ship 1 to Ship 7 offered, and the screen opens on Ship 5.
class RandomMissionScreen : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        shipGraphics = builtImages("PNG SHIP Graphics");
        offerShips(7);
    }

    // Ship types "Ship 1" to "Ship n" the player may fly, among two that the player may not.
    static void offerShips(int count) {
        // Assignment replaces the whole global table, so a loop case calling this drops the
        // previous case's types. The freighter comes first and the odd one last, so cycling has to
        // skip entries at both ends.
        shipInfos = {shipType("Freighter", "freighter", 0)};
        for (int number = 1; number <= count; ++number)
            shipInfos.push_back(shipType("Ship " + std::to_string(number), "falcon", 1));
        shipInfos.push_back(shipType("Odd", "falcon", 2));
    }

    // The callback records each launch and reports 63, which the screen prints as the survival
    // percentage.
    RandomMissionPlayer recorder() {
        return
            [this](const std::string& type, int32_t faction, int32_t convoy, int32_t escort, int32_t enemy) {
                launches.push_back({type, faction, convoy, escort, enemy});
                return 63;
            };
    }
    // Runs the screen to its end and returns everything it printed.
    std::string visit() {
        return printedBy([this] { showRandomMissionBox(recorder()); });
    }

    // Kept by the fixture, so tests that loop over cases clear it each time.
    std::vector<Launch> launches;
};

// Untouched, the screen launches Ship 5 with faction 1, convoy 5, escort 20 and enemy 275.
TEST_F(RandomMissionScreen, LaunchingUntouchedPassesTheStartValues) {
    ScriptedInput input;
    input.at(firstLoopPoll, clickLaunch).at(firstLoopPoll + 1, clickLeave);
    const std::string printed = visit();
    EXPECT_EQ(launches, (std::vector<Launch>{{"Ship 5", 1, 5, 20, 275}}));
    EXPECT_TRUE(contains(printed, "Random Mission Box: 760, 43, 1014, 616\n")) << printed;
    EXPECT_TRUE(
        contains(printed, "launching random mission Ship 5, 1, 5, 20, 275\nSurvival percentage: 63\n"))
        << printed;
    // The launch adds no polls of its own: the count is the leave poll plus the closing frames.
    EXPECT_EQ(input.polls(), firstLoopPoll + 1 + closingFrames);
}

TEST_F(RandomMissionScreen, SlidersPulledToTheirEndsPassTheirRanges) {
    const struct {
        int x;
        Launch launched;
    } cases[] = {{sliderRightEnd, {"Ship 5", 1, 15, 100, 800}}, {sliderLeftEnd, {"Ship 5", 1, 1, 0, 50}}};
    for (const auto& entry : cases) {
        launches.clear();
        ScriptedInput input;
        int poll = firstLoopPoll;
        // Each slider gets a press and a release at the same point, two polls apiece, before the
        // launch.
        for (const int y : {convoySliderY, escortSliderY, enemySliderY}) {
            input.at(poll++, [x = entry.x, y] { leftButton(true, x, y); });
            input.at(poll++, [x = entry.x, y] { leftButton(false, x, y); });
        }
        input.at(poll, clickLaunch).at(poll + 1, clickLeave);
        visit();
        EXPECT_EQ(launches, std::vector<Launch>{entry.launched});
    }
}

// Starting on Ship 5, three clicks give 6, 7 and then 1, wrapping past Odd and the freighter; a
// click one pixel outside the square changes nothing, so the last launch repeats Ship 1.
TEST_F(RandomMissionScreen, ClicksOnTheShipCycleThroughTheSelectableTypes) {
    ScriptedInput input;
    int poll = firstLoopPoll;
    for (int launch = 0; launch < 3; ++launch) {
        input.at(poll++, [] { click(shipX + 50, shipY - 50); });  // the square's corner counts
        input.at(poll++, clickLaunch);
    }
    input.at(poll++, [] { click(shipX + 51, shipY); });  // beside the square: nothing
    input.at(poll, clickLaunch).at(poll + 1, clickLeave);
    visit();
    std::vector<std::string> flown;
    for (const Launch& launch : launches) flown.push_back(launch.shipType);
    EXPECT_EQ(flown, (std::vector<std::string>{"Ship 6", "Ship 7", "Ship 1", "Ship 1"}));
}

TEST_F(RandomMissionScreen, AClickOnAFactionChoosesItAndTheShipNeverDoes) {
    SetImageFont(frontEndFont20);
    // The Pirate label is centred on the ship's x, so its left edge is half its width left of
    // shipX; the font is set first so TextWidth measures in it.
    const int pirateLeft = shipX - TextWidth("Pirate") / 2;
    ScriptedInput input;
    input.at(firstLoopPoll, [pirateLeft] { click(pirateLeft + 2, pirateY); })
        .at(firstLoopPoll + 1, [] { click(shipX, shipY); })
        .at(firstLoopPoll + 2, clickLaunch)
        .at(firstLoopPoll + 3, clickLeave);
    visit();
    // Faction 3 came from the label; the ship click after it moved to Ship 6 but left the faction
    // alone.
    EXPECT_EQ(launches, (std::vector<Launch>{{"Ship 6", 3, 5, 20, 275}}));
}

TEST_F(RandomMissionScreen, OnlyClicksLeftOf550Leave) {
    ScriptedInput input;
    // 555 is ignored and 549 leaves, so the count ends with the closing frames after the second
    // click.
    input.at(firstLoopPoll, [] { click(555, 700); }).at(firstLoopPoll + 1, [] { click(549, 700); });
    visit();
    EXPECT_EQ(input.polls(), firstLoopPoll + 1 + closingFrames);
    EXPECT_TRUE(launches.empty());
}

TEST_F(RandomMissionScreen, FewShipTypesOpenOnTheLastAndNoneLaunchNothing) {
    const struct {
        int count;
        std::vector<std::string> flown;
    } cases[] = {{3, {"Ship 3", "Ship 1"}}, {1, {"Ship 1", "Ship 1"}}, {0, {}}};
    for (const auto& entry : cases) {
        offerShips(entry.count);
        launches.clear();
        ScriptedInput input;
        input.at(firstLoopPoll, clickLaunch)
            .at(firstLoopPoll + 1, [] { click(shipX, shipY); })
            .at(firstLoopPoll + 2, clickLaunch)
            .at(firstLoopPoll + 3, clickLeave);
        visit();
        std::vector<std::string> flown;
        for (const Launch& launch : launches) flown.push_back(launch.shipType);
        EXPECT_EQ(flown, entry.flown) << entry.count;
    }
}

TEST_F(RandomMissionScreen, TheQuitShortcutWaitsUntilTheScreenIsLeft) {
    ScriptedInput input;
    input
        .at(firstLoopPoll,
            [] {
                // The two key presses come at the first loop poll, yet the screen still runs until
                // the leave click two polls later and then through its closing frames.
                keyEvent(164, true);
                keyEvent(115, true);
            })
        .at(firstLoopPoll + 2, clickLeave);
    visit();
    EXPECT_EQ(input.polls(), firstLoopPoll + 2 + closingFrames);
}

// ---- The generator ----

std::shared_ptr<shipinfo> poolType(const std::string& name, int faction, int weight) {
    // Ship type carrying only a faction and a random weight, which is all the generator's pools
    // read.
    auto type = std::make_shared<shipinfo>();
    type->name = name;
    type->faction = faction;
    type->randomWeight = weight;
    return type;
}

class RandomMissionLevel : public ProgramStateTest {
protected:
    void SetUp() override {
        // Faction 1 weighs Light 1 and Heavy 3, with Never at 0; outside faction 1 are Rith 2, the
        // factionless Loner 1 and Hidden at -4. Weights of zero or less take no place, which
        // leaves faction 3 with an empty pool.
        shipInfos = {poolType("Light", 1, 1), poolType("Heavy", 1, 3), poolType("Never", 1, 0),
                     poolType("Rith", 2, 2),  poolType("Loner", 0, 1), poolType("Hidden", 3, -4)};
    }
};

std::vector<std::string> typesOf(const std::list<ShipEntry>& entries) {
    std::vector<std::string> names;
    for (const ShipEntry& entry : entries) names.push_back(entry.shipType);
    return names;
}

TEST_F(RandomMissionLevel, PoolsDrawByWeightOnePlacePerUnitOfWeight) {
    const ShipPool humans = ShipPool::OfFaction(1);
    // A draw r picks place floor(r × total weight): faction 1 totals 4, so 0.2499 gives place 0,
    // Light, and 0.25 gives place 1, the first of Heavy's three.
    scriptRandomDraws({0.0, 0.2499, 0.25, 0.5, 0.9999});
    std::vector<std::string> drawn;
    for (int draw = 0; draw < 5; ++draw) drawn.push_back(*humans.Draw());
    EXPECT_EQ(drawn, (std::vector<std::string>{"Light", "Light", "Heavy", "Heavy", "Heavy"}));

    const ShipPool others = ShipPool::NotOfFaction(1);
    // Outside faction 1 the total is 3: 0.66 × 3 = 1.98 is still Rith's place 1, while 0.67 × 3 =
    // 2.01 reaches Loner.
    scriptRandomDraws({0.0, 0.66, 0.67});
    drawn.clear();
    for (int draw = 0; draw < 3; ++draw) drawn.push_back(*others.Draw());
    EXPECT_EQ(drawn, (std::vector<std::string>{"Rith", "Rith", "Loner"}));
}

TEST_F(RandomMissionLevel, AnEmptyPoolDrawsNothingAndLeavesTheGeneratorAlone) {
    const ShipPool pirates = ShipPool::OfFaction(3);
    scriptRandomDraws({0.5});
    EXPECT_FALSE(pirates.Draw().has_value());
    // The 0.5 is still waiting, so Rand(0, 9) takes it and gives 5: the empty pool consumed no
    // draw.
    EXPECT_EQ(Rand(0, 9), 5);
    Level level;
    // With no ship of faction 3 to draw, neither builder adds a ship, whatever count it is asked
    // for.
    addEscorts(level, 3, 4);
    addEndShips(level, 3, 4);
    EXPECT_TRUE(level.escortShips.empty());
    EXPECT_TRUE(level.endShips.empty());
}

TEST_F(RandomMissionLevel, TheConvoyHasOneFreighterMoreThanItsSizeAndHalfMustSurvive) {
    const struct {
        int32_t size;
        size_t freighters, mustSurvive;
    } cases[] = {{0, 1, 1}, {1, 2, 2}, {2, 3, 2}, {4, 5, 3}, {14, 15, 8}};
    for (const auto& entry : cases) {
        Level level;
        level.convoyShips.push_back({"Template ship", 0});
        // The top draw puts the convoy heading at 360, just as the bottom draw gives a wave angle
        // of 1.
        scriptRandomDraws({0.9999});
        addConvoy(level, entry.size);
        EXPECT_EQ(level.convoyHeading, 360);
        EXPECT_EQ(level.convoyShips.size(), entry.freighters + 1) << entry.size;
        // The ship already in the list stays first; the freighters go after it.
        EXPECT_EQ(level.convoyShips.front().shipType, "Template ship");
        EXPECT_EQ(level.mustSurviveShips.size(), entry.mustSurvive) << entry.size;
        for (const ShipEntry& ship : level.mustSurviveShips) EXPECT_EQ(ship.shipType, "Freighter");
    }
}

// Each of the first nine waves takes a tenth of the raiders left, rounded down, and the tenth
// takes seven tenths of what remains. For 55: 5 leaves 50, 5 leaves 45, 4 leaves 41, and so on
// until 24 remain, whose 16.8 gives 16.
TEST_F(RandomMissionLevel, TenWavesTakeATenthOfTheRaidersLeftAndTheLastSevenTenthsOfTheRest) {
    const struct {
        int32_t n;
        std::vector<size_t> sizes;
    } cases[] = {
        {55, {5, 5, 4, 4, 3, 3, 3, 2, 2, 16}},
        {10, {1, 0, 0, 0, 0, 0, 0, 0, 0, 6}},
        {160, {16, 14, 13, 11, 10, 9, 8, 7, 7, 45}},
    };
    for (const auto& entry : cases) {
        Level level;
        level.events.push_back({});  // a template event stays first
        // Raiders are drawn from outside faction 1, so only Rith and Loner may appear.
        addEnemyWaves(level, 1, entry.n);
        ASSERT_EQ(level.events.size(), 11u);
        level.events.pop_front();
        std::vector<size_t> sizes;
        int32_t wave = 0;
        for (const LevelEvent& event : level.events) {
            ASSERT_EQ(event.actions.size(), 1u);
            const auto& spawn = std::get<SpawnAction>(event.actions.front());
            EXPECT_EQ(spawn.type, 1);
            EXPECT_GE(spawn.angle, 1);
            EXPECT_LE(spawn.angle, 360);
            // Wave w of the first nine comes within 10 of w × 30; the last comes at 250.
            if (wave < 9) {
                EXPECT_GE(event.time, wave * 30 - 10);
                EXPECT_LE(event.time, wave * 30 + 10);
            } else {
                EXPECT_EQ(event.time, 250);
            }
            for (const ShipEntry& ship : spawn.ships) {
                EXPECT_EQ(ship.kind, 1);
                EXPECT_TRUE(ship.shipType == "Rith" || ship.shipType == "Loner") << ship.shipType;
            }
            sizes.push_back(spawn.ships.size());
            ++wave;
        }
        EXPECT_EQ(sizes, entry.sizes) << entry.n;
    }
}

TEST_F(RandomMissionLevel, AWaveDrawsItsAngleBeforeItsShips) {
    Level level;
    // 0.0 gives angle 1, then 0.9999 Heavy and 0.0 Light; had the ships been drawn first they
    // would be Light then Heavy.
    scriptRandomDraws({0.0, 0.9999, 0.0});
    addWave(level, ShipPool::OfFaction(1), -4, 2);
    const LevelEvent& event = level.events.back();
    EXPECT_EQ(event.time, -4);
    const auto& spawn = std::get<SpawnAction>(event.actions.front());
    EXPECT_EQ(spawn.angle, 1);
    EXPECT_EQ(typesOf(spawn.ships), (std::vector<std::string>{"Heavy", "Light"}));
}

// Played through: with a ship type nobody defines the mission ends as lost before its
// first frame, and the level it was built from stays with the current mission.
class RandomMissionRun : public ProgramStateTest {
protected:
    void SetUp() override {
        useBuiltAssets();
        std::filesystem::create_directories(folder_ / "Data");
        // The template is read relative to the working directory from Data/Levels, so the built
        // levels are linked in and the folder made current.
        std::filesystem::create_symlink(builtData + "/Levels", folder_ / "Data/Levels");
        std::filesystem::current_path(folder_.path());
        // A fixed clock reading, which the same-clock test relies on to get the same mission from
        // two runs.
        setClockSource([] { return uint32_t{424242}; });
    }

    // Runs with a ship type nobody defines, so the mission ends as lost with -1 and its stderr is
    // dropped; the level returned is the one still held by currentMission.
    static const Level& run(int32_t faction, int32_t convoy, int32_t escort, int32_t enemy) {
        auto quiet = captureStderr();
        EXPECT_EQ(runRandomMission("No Such Ship", faction, convoy, escort, enemy), -1);
        quiet.drop();
        return *currentMission->level;
    }

    TempFolder folder_;
};

TEST_F(RandomMissionRun, EscortStrengthGivesFormationAndEndShipsOfThePlayersSide) {
    const struct {
        int32_t strength;
        size_t escorts, endShips;
    } cases[] = {{0, 0, 10}, {7, 1, 11}, {8, 2, 12}, {20, 4, 14}, {100, 20, 30}};
    for (const auto& entry : cases) {
        const Level& level = run(2, 4, entry.strength, 275);
        EXPECT_EQ(level.escortShips.size(), entry.escorts) << entry.strength;
        EXPECT_EQ(level.endShips.size(), entry.endShips) << entry.strength;
        for (const auto* list : {&level.escortShips, &level.endShips})
            for (const ShipEntry& ship : *list)
                EXPECT_EQ(shipinfo::Find(ship.shipType)->faction, 2) << ship.shipType;
    }
}

TEST_F(RandomMissionRun, TheTemplateKeepsItsOwnPartsAndTheGeneratedOnesFollow) {
    const Level& level = run(1, 14, 20, 50);
    EXPECT_EQ(level.name, "Random Mission");
    EXPECT_EQ(level.playerShip, "No Such Ship");
    EXPECT_EQ(level.convoyShips.size(), 15u);
    EXPECT_EQ(level.mustSurviveShips.size(), 8u);
    // Four events come from the template, the first playing music, and the ten generated waves
    // follow.
    ASSERT_EQ(level.events.size(), 4u + 10u);
    auto event = level.events.begin();
    EXPECT_TRUE(std::holds_alternative<MusicAction>(event->actions.front()));
    std::advance(event, 4);
    size_t raiders = 0;
    for (; event != level.events.end(); ++event)
        for (const ShipEntry& ship : std::get<SpawnAction>(event->actions.front()).ships) {
            EXPECT_NE(shipinfo::Find(ship.shipType)->faction, 1) << ship.shipType;
            ++raiders;
        }
    // An enemy strength of 50 yields seven raiders, the one-then-six split the wave test shows for
    // ten, and none are of the player's faction.
    EXPECT_EQ(raiders, 1u + 6u);
}

TEST_F(RandomMissionRun, TheSameClockReadingBuildsTheSameMission) {
    // Collects everything random draws decide: escort types, convoy heading, and each event's
    // time, spawn angle and ship types.
    const auto describe = [](const Level& level) {
        std::vector<std::string> parts = typesOf(level.escortShips);
        parts.push_back(std::to_string(level.convoyHeading));
        for (const LevelEvent& event : level.events) {
            parts.push_back(std::to_string(event.time));
            for (const auto& action : event.actions)
                if (const auto* spawn = std::get_if<SpawnAction>(&action)) {
                    parts.push_back(std::to_string(spawn->angle));
                    for (const std::string& type : typesOf(spawn->ships)) parts.push_back(type);
                }
        }
        return parts;
    };
    // The first description is copied out before the second run, since both runs hand back the
    // current mission's level.
    const std::vector<std::string> first = describe(run(3, 6, 60, 500));
    const std::vector<std::string> second = describe(run(3, 6, 60, 500));
    EXPECT_EQ(first, second);
}

TEST_F(RandomMissionRun, AfterwardsTheMenuMusicPlaysAtHalfVolume) {
    // After the run ends, the menu track is the only one playing, at half volume and looping.
    run(1, 1, 0, 50);
    ASSERT_EQ(musicPlayer->tracks.size(), 1u);
    const MusicTrack& track = *musicPlayer->tracks.front();
    EXPECT_EQ(track.sound, musicSounds->Get("Duty Calls"));
    EXPECT_EQ(track.volume, 0.5f);
    EXPECT_EQ(track.loop, 1);
}

TEST_F(RandomMissionRun, WithoutTheTemplateNothingIsPlayed) {
    // The link to the built levels is swapped for an empty folder, so the template is missing.
    std::filesystem::remove(folder_ / "Data/Levels");
    std::filesystem::create_directory(folder_ / "Data/Levels");
    // Menu music already playing; the failed run must leave it as the only track and unfinished.
    const auto menuMusic = MusicTrack::Play(musicSounds->Get("Duty Calls"), musicPlayer, 0.35f, 1, -1);
    auto errors = captureStderr();
    // -2 is the result for a template that cannot be read, here and in the size test below, unlike
    // -1 for a lost mission.
    EXPECT_EQ(runRandomMission("Falcon", 1, 4, 20, 275), -2);
    const std::string err = errors.text();
    EXPECT_TRUE(contains(err, "Data/Levels/Random.lvl")) << err;
    EXPECT_EQ(musicPlayer->tracks.size(), 1u);
    EXPECT_EQ(menuMusic->finished, 0);
}

TEST_F(RandomMissionRun, ATemplateLongerThanTheLimitIsRefusedWithALineAndNothingIsPlayed) {
    std::filesystem::remove(folder_ / "Data/Levels");
    std::string whole = TempFolder::read(builtData + "/Levels/Random.lvl");
    while (whole.ends_with('\n') || whole.ends_with('\r')) whole.pop_back();  // the cut falls in its last line
    // Pads the file to one byte over the limit: 1 for the hash, the spaces, 2 for the line break,
    // then the template, together largestTextFile + 1.
    const size_t comment = ReadStream::largestTextFile + 1 - whole.size() - 3;
    folder_.write("Data/Levels/Random.lvl", "#" + std::string(comment, ' ') + "\r\n" + whole);
    auto errors = captureStderr();
    EXPECT_EQ(runRandomMission("Falcon", 1, 4, 20, 275), -2);
    const std::string err = errors.text();
    EXPECT_TRUE(contains(err, "Data/Levels/Random.lvl: larger than 1 MiB; not read\n")) << err;
    // The refusal comes before any mission is made.
    EXPECT_EQ(currentMission, nullptr);
}

}  // namespace
