#include <gtest/gtest.h>

#include <filesystem>

#include "support/asset_files.h"
#include "support/named_cases.h"
#include "support/run_program.h"

namespace {

const std::string builtGame = TALVORIC_BUILD_DIR "/talvoric";
const std::string builtData = TALVORIC_BUILD_DIR "/Data";

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

void installProgram(const TempFolder& install) {
    std::filesystem::copy_file(builtGame, install / "talvoric");
    std::filesystem::permissions(install / "talvoric", std::filesystem::perms::owner_all);
}

// What the game reads of the built Data folder: the font and a folder for each kind of
// content. The player's files that an earlier run of the built game left beside them
// stay out.
const char* const builtContent[] = {"Font.dfont",       "Levels",           "OGG Music",
                                    "OGG Sound FX",     "PFX Infos",        "PNG AMB Graphics",
                                    "PNG PFX Graphics", "PNG SHIP Graphics", "PNG UI Graphics",
                                    "PNG WEAP Graphics", "Ship Infos"};

// The built program beside a Data folder of its own that links to the built content,
// so that the data files the game writes start anew in the test's folder.
void installWithBuiltContent(const TempFolder& install) {
    installProgram(install);
    std::filesystem::create_directory(install / "Data");
    for (const std::string name : builtContent)
        std::filesystem::create_symlink(builtData + "/" + name, install / ("Data/" + name));
}

size_t campaignLevelCount() {
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(builtData + "/Levels"))
        if (entry.path().extension() == ".lvl" && entry.path().filename() != "Random.lvl") ++count;
    return count;
}

// The game runs until its player closes it; the scores file is the last thing it writes
// before opening its display, so the interrupt reaches it in the front end's first frame.
ProgramLaunch untilClosedInTheFrontEnd(const TempFolder& install, const std::string& input) {
    ProgramLaunch launch(install / "talvoric");
    launch.input = input;
    launch.interruptOnceExists = install / "Data/Scores.qvd";
    return launch;
}

struct FirstRun {
    const char* name;
    const char* answer;
    const char* windowedLine;
    const char* displayLine;
};
void PrintTo(const FirstRun& run, std::ostream* out) { *out << run.name; }

// One launch a case, so that each runs within its own time-out on a busy machine.
class GameProgramFirstRun : public testing::TestWithParam<FirstRun> {};

TEST_P(GameProgramFirstRun, AsksForTheWindowModeOpensTheFrontEndAndClosesCleanly) {
    const FirstRun& entry = GetParam();
    TempFolder install;
    installWithBuiltContent(install);
    TempFolder elsewhere;
    ProgramLaunch launch = untilClosedInTheFrontEnd(install, entry.answer);
    launch.folder = elsewhere.path();
    const ProgramRun run = runProgramToEnd(launch);

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(occurrences(run.out, "loaded assets\n"), 1u);
    EXPECT_TRUE(contains(run.out, "Run fullscreen? (cancel = run in a window)")) << run.out;
    EXPECT_TRUE(contains(run.out, entry.windowedLine)) << run.out;
    EXPECT_TRUE(contains(run.out, entry.displayLine)) << run.out;
    // Headless, the system offers no display mode: a window of the usual size instead.
    EXPECT_TRUE(contains(run.out, "fixing resolution (mode turned up null)\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "using a 1024x768 window\n")) << run.out;
    EXPECT_EQ(TempFolder::read(install / "Data/Preferences.qvd").size(), 34u);
    EXPECT_EQ(TempFolder::read(install / "Data/Scores.qvd").size(), 4 * campaignLevelCount());
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "Data"));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, GameProgramFirstRun,
    testing::Values(FirstRun{"No", "n\n", "userSettings.windowed = 1\n", "Going to windowed, I hope\n"},
                    FirstRun{"Yes", "y\n", "userSettings.windowed = 0\n", "Going fullscreen, I hope\n"},
                    FirstRun{"EndOfInput", "", "userSettings.windowed = 1\n", "Going to windowed, I hope\n"}),
    caseName<FirstRun>);

TEST(GameProgram, LinesPrintedBeforeASignalEndsTheGameReachItsOutputFile) {
    for (const int signal : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(signal);
        TempFolder install;
        installWithBuiltContent(install);
        ProgramLaunch launch = untilClosedInTheFrontEnd(install, "n\n");
        launch.interruptSignal = signal;
        const ProgramRun run = runProgramToEnd(launch);
        EXPECT_NE(run.exitCode, 0);
        // Both are printed before the scores file is written.
        EXPECT_TRUE(contains(run.out, "loaded assets\n")) << run.out;
        EXPECT_TRUE(contains(run.out, "userSettings.windowed = 1\n")) << run.out;
    }
}

TEST(GameProgram, AReturningPilotIsNotAskedAgain) {
    TempFolder install;
    installWithBuiltContent(install);
    // Arrow keys, Space and left Control; windowed; mode 0; pilot "Ace".
    const std::string preferences =
        std::string("\x25\0\0\0\x27\0\0\0\x26\0\0\0\x28\0\0\0\x20\0\0\0\xa2\0\0\0", 24) +
        std::string("\x01\0\0\0\0\0\0\0", 8) + "Ace\r\n";
    install.write("Data/Preferences.qvd", preferences);
    const ProgramRun run = runProgramToEnd(untilClosedInTheFrontEnd(install, ""));

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(contains(run.out, "Run fullscreen?")) << run.out;
    EXPECT_FALSE(contains(run.out, "userSettings.windowed = ")) << run.out;
    EXPECT_TRUE(contains(run.out, "loaded:\n37\n39\n38\n40\n32\n162\n1\n0\nAce\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "Going to windowed, I hope\n")) << run.out;
    EXPECT_EQ(TempFolder::read(install / "Data/Preferences.qvd"), preferences);
}

TEST(GameProgram, WithoutTheMenuMusicItEndsWithThePilesMessage) {
    TempFolder install;
    installProgram(install);
    writePng(install, "Data/PNG UI Graphics/loading.png", 4, 2);
    writeWav(install, "Data/OGG Music/Other Song.wav");
    const ProgramRun run = runProgramToEnd(ProgramLaunch(install / "talvoric"));
    EXPECT_EQ(run.exitCode, 255);
    EXPECT_NE(run.err.find("Asked for a graphic (by name) from a SoundPile that doesnt exist!"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("loaded assets"), std::string::npos);
}

}  // namespace
