/*
 * Tests the level-file reader and its helpers. Each test builds a CR LF file from a list of lines,
 * loads it from an in-memory stream under the name test.lvl, and checks the fields, ship lists and
 * timed events that come out. The LevelText fixture sets the pilot name and fire-key names that
 * macro expansion reads. Captured stderr shows the warnings for counts, ship totals and texts past
 * their limits. Later tests call expandTextMacros directly and bound what it allocates, and the
 * last test lists level files in a temporary folder.
 */
#include "game/mission/level.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "game/datafiles/level_listing.h"
#include "game/datafiles/user_settings.h"
#include "game/mission/text_macros.h"
#include "platform/byte_stream.h"
#include "support/allocation_counter.h"
#include "support/output_capture.h"
#include "support/program_state.h"
#include "support/temp_folder.h"

namespace {

// Lines joined with CR LF, the way our level files are written.
std::string file(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// Each call reads a fresh stream, and test.lvl is the file name expected at the head of every
// warning checked below.
std::shared_ptr<Level> load(const std::vector<std::string>& lines) {
    ReadStream stream(file(lines));
    return Level::Load(stream, "test.lvl");
}

// Collects ship types in list order, so a count line shows up as its name repeated that many
// times.
std::vector<std::string> types(const std::list<ShipEntry>& entries) {
    std::vector<std::string> names;
    for (const ShipEntry& entry : entries) names.push_back(entry.shipType);
    return names;
}

// Tests that expand macros set the settings they read.
class LevelText : public ProgramStateTest {
protected:
    // These values are what %N, %KEY-FIRE1 and %KEY-FIRE2 expand to; tests that change pilotName
    // do so after this has run.
    void SetUp() override {
        userSettings.pilotName = "ACE";
        userSettings.primaryFireKeyName = "Space";
        userSettings.secondaryFireKeyName = "Control";
    }
};

TEST_F(LevelText, ReadsEveryTopLevelKey) {
    // The remark line and the blank line between entries are no key, so they are passed over
    // without effect.
    const auto level = load({"LEVEL NAME:",
                             "Convoy Duty",
                             "a remark between entries",
                             "",
                             "LEVEL DESC:",
                             "Good luck %N, fire with %KEY-FIRE1",
                             "LEVEL WIN DESC:",
                             "Well done %N, %KEY-FIRE2",
                             "LEVEL BACKGROUND:",
                             "Ocean",
                             "<RANDOMIZE LEVEL BACKGROUND RGB>",
                             "LEVEL GROUND CLOUD COVER:",
                             "12",
                             "LEVEL AIR CLOUD COVER:",
                             "7 clouds",
                             "LEVEL SUCCESS MINUTES AND SECONDS:",
                             "3",
                             "75",
                             "PLAYER SHIP:",
                             "Falcon ",
                             "CONVOY HEADING DEGREES:",
                             "-45",
                             "LEVEL START SHIPS:",
                             "{",
                             "1",
                             "Warden",
                             "}",
                             "LEVEL END SHIPS:",
                             "{",
                             "2",
                             "Falcon",
                             "}",
                             "CONVOY ESCORT SHIPS:",
                             "{",
                             "1",
                             "Lancer",
                             "}",
                             "CONVOY SHIPS MUST SURVIVE:",
                             "{",
                             "1",
                             "Freighter",
                             "}"});
    EXPECT_EQ(level->name, "Convoy Duty");
    EXPECT_EQ(level->description, "Good luck ACE, fire with Space");
    EXPECT_EQ(level->winDescription, "Well done ACE, Control");
    EXPECT_EQ(level->background, "Ocean");
    // The randomize line sets randomizeColour, while colourGiven stays 0 because no LEVEL RGB key
    // appears.
    EXPECT_EQ(level->randomizeColour, 1);
    EXPECT_EQ(level->colourGiven, 0);
    EXPECT_EQ(level->groundCloudCover, 12);
    // The value line "7 clouds" reads as its leading number, 7.
    EXPECT_EQ(level->airCloudCover, 7);
    // 3 minutes and 75 seconds give 3 × 60 + 75 = 255, so seconds above 59 are neither carried nor
    // rejected.
    EXPECT_EQ(level->successSeconds, 255);
    // The trailing space of "Falcon " is kept, so values are not trimmed.
    EXPECT_EQ(level->playerShip, "Falcon ");
    EXPECT_EQ(level->convoyHeading, -45);
    EXPECT_EQ(types(level->startShips), std::vector<std::string>({"Warden"}));
    EXPECT_EQ(types(level->endShips), std::vector<std::string>({"Falcon", "Falcon"}));
    EXPECT_EQ(types(level->escortShips), std::vector<std::string>({"Lancer"}));
    EXPECT_EQ(types(level->mustSurviveShips), std::vector<std::string>({"Freighter"}));
    EXPECT_TRUE(level->convoyShips.empty());
    EXPECT_TRUE(level->events.empty());
}

TEST_F(LevelText, ANewLevelIsEmpty) {
    const auto level = load({});
    EXPECT_EQ(level->name, "");
    EXPECT_EQ(level->successSeconds, 0);
    EXPECT_EQ(level->red, 0.0f);
    EXPECT_TRUE(level->events.empty());
}

TEST_F(LevelText, ColourLinesAreRealsAndMarkTheColourGiven) {
    const auto level = load({"LEVEL RGB:", "10.5", "abc", "200"});
    EXPECT_FLOAT_EQ(level->red, 10.5f);
    // "abc" reads as 0, yet the key still marks the colour as given.
    EXPECT_FLOAT_EQ(level->green, 0.0f);
    EXPECT_FLOAT_EQ(level->blue, 200.0f);
    EXPECT_EQ(level->colourGiven, 1);
}

TEST_F(LevelText, KeysMustStandAloneAndExactlyAsWritten) {
    // A misspelt key is skipped and so are its values, unless a value happens to be a key.
    const auto level = load({"LEVEL NAME: ", "Wrong", "level name:", "Wrong too",
                             "PLAYER SHIP:", "LEVEL NAME:", "LEVEL NAME:", "Right"});
    EXPECT_EQ(level->name, "Right");
    // PLAYER SHIP: takes the next line as its value even though that line reads as a key, so only
    // the second LEVEL NAME: starts a key and gives Right.
    EXPECT_EQ(level->playerShip, "LEVEL NAME:");
}

TEST_F(LevelText, ShipListBlocks) {
    struct Case {
        std::vector<std::string> block;
        std::vector<std::string> convoy;
    };
    const Case cases[] = {
        {{"{", "2", "Freighter", "0", "Freighter", "}"}, {"Freighter", "Freighter"}},
        {{"{", "}"}, {}},
        {{"{", "-3", "Freighter", "1", "Seer", "}"}, {"Seer"}},
        {{"any opening line", "1", "Falcon", "}"}, {"Falcon"}},
        {{"{", "2 ships", " Freighter", "}"}, {" Freighter", " Freighter"}},
    };
    // Case by case: a count of 0 or -3 adds nothing, the opening line need not be {, and the count
    // "2 ships" reads as 2 while the name keeps its leading space.
    for (const Case& c : cases) {
        std::vector<std::string> lines = {"LEVEL CONVOY SHIPS:"};
        lines.insert(lines.end(), c.block.begin(), c.block.end());
        const auto level = load(lines);
        EXPECT_EQ(types(level->convoyShips), c.convoy) << c.block[1];
        // Convoy entries carry kind 0, the same value an escort spawn gives below.
        for (const ShipEntry& entry : level->convoyShips) EXPECT_EQ(entry.kind, 0);
    }
}

TEST_F(LevelText, AClosingLineAsOpeningEndsTheListAndTheRestIsTopLevel) {
    // A } standing where { belongs closes the list at once, and the last } is then a stray
    // top-level line.
    const auto level = load({"LEVEL CONVOY SHIPS:", "}", "LEVEL NAME:", "After", "}"});
    EXPECT_TRUE(level->convoyShips.empty());
    EXPECT_EQ(level->name, "After");
}

TEST_F(LevelText, ListKeysThatComeAgainAppend) {
    const auto level = load({"LEVEL CONVOY SHIPS:", "{", "2", "Freighter", "}", "LEVEL CONVOY SHIPS:", "{",
                             "3", "Freighter", "}"});
    // 2 + 3 = 5 entries, so the second block adds to the first instead of replacing it.
    EXPECT_EQ(level->convoyShips.size(), 5u);
}

TEST_F(LevelText, EveryActionOfAnEvent) {
    const auto level = load({"EVENT MINUTES AND SECONDS:",
                             "2",
                             "30",
                             "{",
                             "RANDOM BACKGROUND RGB:",
                             "10",
                             "20",
                             "30",
                             "OVER TIME:",
                             "0",
                             "FADE BACKGROUND RGB:",
                             "0.5",
                             "0.25",
                             "1",
                             "a remark",
                             "OVER TIME:",
                             "4.5",
                             "SET MUSIC:",
                             "Battle Stations",
                             "RADIO SENDER:",
                             "Escort Leader",
                             "skipped",
                             "RADIO MESSAGE:",
                             "Break left, %N!",
                             "SPAWN ENEMY SHIPS:",
                             "{",
                             "2",
                             "Cutlass",
                             "}",
                             "SPAWN ANGLE:",
                             "90",
                             "SPAWN ESCORT SHIPS:",
                             "{",
                             "1",
                             "Falcon",
                             "}",
                             "SPAWN ANGLE:",
                             "180",
                             "RETIRE ESCORT SHIPS:",
                             "{",
                             "1",
                             "Lancer",
                             "}",
                             "SPAWN ANGLE:",
                             "45",
                             "ANGLE:",
                             "270",
                             "}"});
    ASSERT_EQ(level->events.size(), 1u);
    const LevelEvent& event = level->events.front();
    // 2 minutes and 30 seconds give 2 × 60 + 30 = 150.
    EXPECT_EQ(event.time, 150);
    // Seven actions come out: two colour changes, the music, one radio action and three spawns.
    // The remark line and the line "skipped" add none.
    ASSERT_EQ(event.actions.size(), 7u);
    auto action = event.actions.begin();

    const auto& random = std::get<BackgroundColourAction>(*action++);
    // A random colour has mode 1 and drops the 10, 20, 30 that follow its key, which leaves red at
    // 0; OVER TIME 0 gives 0.
    EXPECT_EQ(random.mode, 1);
    EXPECT_EQ(random.red, 0.0f);
    EXPECT_EQ(random.overTime, 0.0f);

    const auto& fade = std::get<BackgroundColourAction>(*action++);
    EXPECT_EQ(fade.mode, 0);
    EXPECT_FLOAT_EQ(fade.red, 0.5f);
    EXPECT_FLOAT_EQ(fade.green, 0.25f);
    EXPECT_FLOAT_EQ(fade.blue, 1.0f);
    EXPECT_FLOAT_EQ(fade.overTime, 4.5f);

    EXPECT_EQ(std::get<MusicAction>(*action++).music, "Battle Stations");

    const auto& radio = std::get<RadioAction>(*action++);
    EXPECT_EQ(radio.sender, "Escort Leader");
    // The message has its %N expanded, while the sender holds no macro.
    EXPECT_EQ(radio.message, "Break left, ACE!");

    const struct {
        int type;
        int angle;
        std::vector<std::string> ships;
    } spawns[] = {{1, 90, {"Cutlass", "Cutlass"}}, {0, 180, {"Falcon"}}, {-1, 270, {"Lancer"}}};
    for (const auto& expected : spawns) {
        const auto& spawn = std::get<SpawnAction>(*action++);
        EXPECT_EQ(spawn.type, expected.type);
        EXPECT_EQ(spawn.angle, expected.angle);
        EXPECT_EQ(types(spawn.ships), expected.ships);
        for (const ShipEntry& entry : spawn.ships) EXPECT_EQ(entry.kind, expected.type);
    }
}

TEST_F(LevelText, EventsKeepFileOrderAndAnEmptyEventHasNoActions) {
    const auto level = load({"EVENT MINUTES AND SECONDS:", "1", "0", "{", "SET MUSIC:", "Open Water", "}",
                             "EVENT MINUTES AND SECONDS:", "0", "10", "}", "LEVEL NAME:", "Named"});
    ASSERT_EQ(level->events.size(), 2u);
    // 1 × 60 + 0 = 60. The second event has } where { belongs, which ends it with no actions, and
    // the LEVEL NAME: after it is read at top level.
    EXPECT_EQ(level->events.front().time, 60);
    EXPECT_EQ(level->events.back().time, 10);
    EXPECT_TRUE(level->events.back().actions.empty());
    EXPECT_EQ(level->name, "Named");
}

TEST_F(LevelText, ReadingStopsAtTheEndOfTheFile) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        size_t events, actions, convoy;
    };
    const Case cases[] = {
        {"inside a ship list", {"LEVEL CONVOY SHIPS:", "{", "2", "Freighter", "3"}, 0, 0, 2},
        {"inside an event",
         {"EVENT MINUTES AND SECONDS:", "0", "5", "{", "SET MUSIC:", "Open Water", "RADIO SENDER:", "Hale"},
         1,
         1,
         0},
        {"waiting for a label",
         {"EVENT MINUTES AND SECONDS:", "0", "5", "{", "SPAWN ENEMY SHIPS:", "{", "1", "Cutlass", "}"},
         1,
         0,
         0},
        {"after an event key", {"EVENT MINUTES AND SECONDS:"}, 1, 0, 0},
    };
    // Each case ends the file partway through. The ship list keeps the two ships read before the
    // lone count 3. The event keeps its music but not the RADIO SENDER whose message never came. A
    // spawn list still waiting for its SPAWN ANGLE: line adds no action. A bare event key still
    // makes one empty event.
    for (const Case& c : cases) {
        const auto level = load(c.lines);
        ASSERT_EQ(level->events.size(), c.events) << c.what;
        if (c.events > 0) {
            EXPECT_EQ(level->events.front().actions.size(), c.actions) << c.what;
        }
        EXPECT_EQ(level->convoyShips.size(), c.convoy) << c.what;
    }
}

TEST_F(LevelText, AKeyOnTheLastLineReadsEmptyValues) {
    const auto level = load({"PLAYER SHIP:", "Falcon", "LEVEL SUCCESS MINUTES AND SECONDS:"});
    // The time key here has neither minutes nor seconds after it, and successSeconds stays 0.
    EXPECT_EQ(level->successSeconds, 0);
    const auto named = load({"LEVEL NAME:"});
    EXPECT_EQ(named->name, "");
}

TEST_F(LevelText, CountsAboveTheLargestAreCutDownWithOneWarningNamingTheFile) {
    auto err = captureStderr();
    const auto level = load({"LEVEL GROUND CLOUD COVER:", "2147483647", "LEVEL CONVOY SHIPS:", "{", "5000",
                             "Freighter", "}", "LEVEL AIR CLOUD COVER:", "1000"});
    const std::string warnings = err.text();
    // 2147483647 is cut to 1000, while 1000 itself is not over the limit and stays as written.
    EXPECT_EQ(level->groundCloudCover, Level::largestCount);
    EXPECT_EQ(level->airCloudCover, 1000);
    // The count 5000 is cut to 1000 as well, yet the warning is written once and names only the
    // first count over the limit.
    EXPECT_EQ(level->convoyShips.size(), static_cast<size_t>(Level::largestCount));
    EXPECT_EQ(warnings, "test.lvl: a count of 2147483647 is more than 1000; 1000 is used for every such count\n");
}

// Lines of a wave of `lines` count lines of `count` raiders each.
std::vector<std::string> wave(int lines, const std::string& count) {
    // The event key, its time and opening line, then the spawn key and its ship list, then the
    // angle and the event's closing line.
    std::vector<std::string> file = {"EVENT MINUTES AND SECONDS:", "0", "1", "{", "SPAWN ENEMY SHIPS:", "{"};
    for (int i = 0; i < lines; ++i) file.insert(file.end(), {count, "Cutlass"});
    file.insert(file.end(), {"}", "SPAWN ANGLE:", "90", "}"});
    return file;
}

// Sums the ships of spawn actions over every event; get_if skips any other kind of action.
size_t waveShips(const Level& level) {
    size_t ships = 0;
    for (const LevelEvent& event : level.events)
        for (const LevelAction& action : event.actions)
            if (const auto* spawn = std::get_if<SpawnAction>(&action)) ships += spawn->ships.size();
    return ships;
}

TEST_F(LevelText, ShipsInAllAreHeldToTheLargestTotalWithOneWarningNamingTheFile) {
    // Every list and wave draws on the same total, in file order.
    std::vector<std::string> lines = {"LEVEL CONVOY SHIPS:", "{", "600", "Freighter", "}",
                                      "CONVOY SHIPS MUST SURVIVE:", "{", "300", "Freighter", "}"};
    // 1000 count lines of 2000000000 ships, each line cut to 1000.
    for (const std::string& line : wave(1000, "2000000000")) lines.push_back(line);
    lines.insert(lines.end(), {"LEVEL END SHIPS:", "{", "5", "Falcon", "}"});
    auto err = captureStderr();
    const auto level = load(lines);
    const std::string warnings = err.text();

    // Convoy 600 and must-survive 300 use 900 of the 2000 total. The wave therefore gets 2000 −
    // 900 = 1100, and the end ships that come after it get none.
    EXPECT_EQ(level->convoyShips.size(), 600u);
    EXPECT_EQ(level->mustSurviveShips.size(), 300u);
    // The total is written out, not read from the game: a test would follow any change of it.
    EXPECT_EQ(waveShips(*level), 2000u - 900u);
    EXPECT_TRUE(level->endShips.empty());
    // Two warnings in order, the count cut first and then the total, each written once.
    EXPECT_EQ(warnings, "test.lvl: a count of 2000000000 is more than 1000; 1000 is used for every such count\n"
                        "test.lvl: more than 2000 ships in all; the ships past that are left out\n");
}

TEST_F(LevelText, TheTotalKeepsAsManyShipsAsItHoldsAndWarnsOnlyPastThem) {
    const struct {
        int ships;
        size_t kept;
        const char* warnings;
    } cases[] = {
        {2000, 2000, ""},
        {2001, 2000, "test.lvl: more than 2000 ships in all; the ships past that are left out\n"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.ships);
        auto err = captureStderr();
        // wave(n, "1") gives n lines of one ship each, so 2000 fills the total exactly and 2001 is
        // one past it.
        const auto level = load(wave(entry.ships, "1"));
        EXPECT_EQ(waveShips(*level), entry.kept);
        EXPECT_EQ(err.text(), entry.warnings);
    }
}

TEST_F(LevelText, HugeTimesStayWithinRange) {
    const auto level = load({"LEVEL SUCCESS MINUTES AND SECONDS:", "2147483647", "59",
                             "EVENT MINUTES AND SECONDS:", "-2147483648", "0", "}"});
    // 2147483647 minutes plus 59 seconds would overflow an int, and the result is expected to be
    // held at the largest int instead of wrapping.
    EXPECT_EQ(level->successSeconds, 2147483647);
    // -2147483648 minutes gives the smallest int. It is written as -2147483647 - 1 because
    // 2147483648 alone does not fit an int.
    EXPECT_EQ(level->events.front().time, -2147483647 - 1);
}

TEST_F(LevelText, MacrosAreReplacedOnceEach) {
    const std::pair<std::string, std::string> cases[] = {
        {"Good luck %N, fire with %KEY-FIRE1", "Good luck ACE, fire with Space"},
        {"%N%N and %KEY-FIRE2", "ACEACE and Control"},
        {"a lower-case %n stays", "a lower-case %n stays"},
        {"", ""},
    };
    // A lower-case %n is no macro, and an empty text stays empty.
    for (const auto& [text, expected] : cases) {
        std::string expanded = text;
        expandTextMacros(expanded);
        EXPECT_EQ(expanded, expected);
    }
    // A name holding %N is not expanded again once it is put in.
    userSettings.pilotName = "%N%N";
    std::string selfReferring = "Hello %N";
    expandTextMacros(selfReferring);
    EXPECT_EQ(selfReferring, "Hello %N%N");
    // Each macro has its pass over the whole text, the name's pass first.
    userSettings.pilotName = "%KEY-FIRE1";
    std::string keyInName = "%N!";
    expandTextMacros(keyInName);
    EXPECT_EQ(keyInName, "Space!");
}

std::string repeated(const std::string& piece, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
}

TEST_F(LevelText, AnExpandedTextIsHeldToTheLongestWhateverThePilotName) {
    const size_t longest = longestExpandedText;
    // 2^19 copies of the two-byte %N make 2^20 bytes, a megabyte of text.
    const std::string megabyteOfNames = repeated("%N", size_t{1} << 19);
    const struct {
        const char* name;
        std::string pilot;
        std::string text;
        std::string expanded;
        bool whole;
    } cases[] = {
        {"as long as the longest", "ACE", std::string(longest, 't'), std::string(longest, 't'), true},
        {"one byte more", "ACE", std::string(longest + 1, 't'), std::string(longest, 't'), false},
        {"names that fill it", std::string(32, 'W'), repeated("%N", longest / 32), std::string(longest, 'W'),
         true},
        {"a megabyte of names", std::string(38, 'W'), megabyteOfNames, std::string(longest, 'W'), false},
        {"the longest name a settings file holds", std::string(256, 'W'), megabyteOfNames,
         std::string(longest, 'W'), false},
        {"keys still replaced in what is kept", std::string(38, 'W'), "%KEY-FIRE1 " + megabyteOfNames,
         "Space " + std::string(longest - 11, 'W'), false},
    };
    // A 32-byte name repeated longest / 32 times fills the limit exactly and still counts as
    // whole. In the key case, 6 bytes of "Space " are kept, plus longest − 11 W bytes; 11 is the
    // length of "%KEY-FIRE1 " before it was replaced.
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        userSettings.pilotName = entry.pilot;
        std::string text = entry.text;
        bool whole = false;
        // expandTextMacros returns whether the text stayed whole, and bytesAllocatedBy counts the
        // heap bytes allocated inside the lambda only.
        const size_t allocated = bytesAllocatedBy([&] { whole = expandTextMacros(text); });
        EXPECT_EQ(whole, entry.whole);
        EXPECT_EQ(text, entry.expanded);
        if (allocation_counter::available()) {
            // The bound is a fixed multiple of the longest text, whatever the length of the input
            // or the pilot name. It is checked only where the counter works.
            EXPECT_LT(allocated, 16 * longest);
        }
    }
}

TEST_F(LevelText, LongTextsAreCutWithOneLineNamingTheFile) {
    userSettings.pilotName = std::string(38, 'W');
    // 4000 copies of %N are 8000 bytes as written and 38 × 4000 = 152000 bytes once expanded, well
    // past the limit.
    const std::string names = repeated("%N", 4000);
    auto err = captureStderr();
    const auto level =
        load({"LEVEL DESC:", names, "LEVEL WIN DESC:", names, "EVENT MINUTES AND SECONDS:", "0", "1", "{",
              "RADIO SENDER:", names, "RADIO MESSAGE:", names, "}", "LEVEL NAME:", names});
    const std::string warnings = err.text();
    const std::string cut(longestExpandedText, 'W');
    EXPECT_EQ(level->description, cut);
    EXPECT_EQ(level->winDescription, cut);
    ASSERT_EQ(level->events.size(), 1u);
    const auto& radio = std::get<RadioAction>(level->events.front().actions.front());
    EXPECT_EQ(radio.message, cut);
    EXPECT_EQ(radio.sender, names);  // names and senders are taken as written
    EXPECT_EQ(level->name, names);
    // Three texts are cut, yet only one warning line is written.
    EXPECT_EQ(warnings,
              "test.lvl: a text is longer than 65536 bytes with its macros expanded; the rest is left out\n");
}

// The radio messages of a level, each event at 0:01 holding one, in file order.
std::vector<std::string> radioMessages(const Level& level) {
    // std::get requires every action to be a radio action, which holds because each event built
    // below has only its one message.
    std::vector<std::string> messages;
    for (const LevelEvent& event : level.events) {
        for (const LevelAction& action : event.actions) messages.push_back(std::get<RadioAction>(action).message);
    }
    return messages;
}

TEST_F(LevelText, AllTheTextsOfALevelAreHeldToTheLargestTotalWithOneLineNamingTheFile) {
    const size_t total = Level::largestExpandedTotal;
    const std::string textCut =
        "test.lvl: a text is longer than 65536 bytes with its macros expanded; the rest is left out\n";
    const std::string levelCut =
        "test.lvl: the texts are longer than 4194304 bytes in all with their macros expanded; the rest is left "
        "out\n";
    // In the first case, "Brief " plus 38 W is 44 bytes and each message is 38 × 256 = 9728.
    // (4194304 − 44) / 9728 gives 431 whole messages, then one of 1492 bytes, then empty ones. In
    // the second, each message is exactly 65536 and (4194304 − 262) / 65536 gives 63 whole. In the
    // third, each message would be 76800 bytes, so it is cut first and textCut comes once before
    // levelCut.
    const struct {
        const char* name;
        std::string pilot;
        size_t messages;
        size_t names;            // "%N" in each message
        size_t expandedMessage;  // each whole message, with its macros expanded
        std::string warnings;
    } cases[] = {
        {"a name the entry allows", std::string(38, 'W'), 440, 256, 38 * 256, levelCut},
        {"the longest name a settings file holds", std::string(256, 'W'), 70, 256, longestExpandedText,
         levelCut},
        {"and messages each cut as well", std::string(256, 'W'), 70, 300, longestExpandedText,
         textCut + levelCut},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        userSettings.pilotName = entry.pilot;
        std::vector<std::string> lines = {"LEVEL DESC:", "Brief %N"};
        for (size_t i = 0; i < entry.messages; ++i) {
            for (const char* line : {"EVENT MINUTES AND SECONDS:", "0", "1", "{", "RADIO SENDER:", "Spam",
                                     "RADIO MESSAGE:"})
                lines.push_back(line);
            lines.push_back(repeated("%N", entry.names));
            lines.push_back("}");
        }
        auto err = captureStderr();
        const auto level = load(lines);
        const std::string warnings = err.text();
        EXPECT_EQ(level->description, "Brief " + entry.pilot);
        const std::vector<std::string> messages = radioMessages(*level);
        ASSERT_EQ(messages.size(), entry.messages) << "every message still fires";
        size_t held = level->description.size();
        size_t whole = 0;
        for (const std::string& message : messages) {
            // Each kept message is made of pilot-name bytes only.
            EXPECT_EQ(message.find_first_not_of('W'), std::string::npos);
            held += message.size();
            if (message.size() == entry.expandedMessage) ++whole;
        }
        EXPECT_EQ(held, total);
        EXPECT_EQ(whole, (total - level->description.size()) / entry.expandedMessage)
            << "the first messages whole, then what is left, then nothing";
        // The last message is empty because the total is used up before it.
        EXPECT_EQ(messages.back(), "");
        EXPECT_EQ(warnings, entry.warnings);
    }
}

// b.LVL differs only in case and is left out, as are both Random.lvl and MyRandom.lvl. Writing
// c.lvl/inside makes c.lvl a folder, and it is still listed.
TEST(LevelListing, OnlyLevelFilesWithoutTheRandomTemplate) {
    TempFolder folder;
    for (const char* name :
         {"b.lvl", "a.lvl", "b.LVL", "Random.lvl", "MyRandom.lvl", "notes.txt", "c.lvl/inside"}) {
        folder.write(name, "");
    }
    // Full paths come back sorted, a before b even though b was written first.
    EXPECT_EQ(listLevelFiles(folder.path()),
              std::vector<std::string>({folder / "a.lvl", folder / "b.lvl", folder / "c.lvl"}));
    // listLevelNames drops the folder and the .lvl ending.
    EXPECT_EQ(listLevelNames(folder.path()), std::vector<std::string>({"a", "b", "c"}));
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(listLevelFiles(folder / "missing").empty());
}

}  // namespace
