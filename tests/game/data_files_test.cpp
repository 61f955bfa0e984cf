/*
 * Tests the load and save functions for the game's three data files, which hold preferences, best
 * scores and the mission limit. Each test checks what the functions print, the bytes they leave on
 * disk and the values they leave in the settings and score table. Every test gets a fresh program
 * folder made current, and expected file contents are built by hand with le and lines. The cases
 * cover round trips, files that are missing, short or too long, key codes with no name, saves cut
 * short by a file size limit, and a missing Data folder.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "game/datafiles/mission_limit_file.h"
#include "game/datafiles/preferences_file.h"
#include "game/datafiles/scores_file.h"
#include "game/datafiles/user_settings.h"
#include "game/key_names.h"
#include "game/mission/text_macros.h"
#include "game/program_tables.h"
#include "support/output_capture.h"
#include "support/program_state.h"
#include "support/temp_folder.h"

namespace {

// Little-endian 32-bit integers, written out by hand rather than through the writer under test.
std::string le(std::initializer_list<int64_t> values) {
    // Each value gives exactly four bytes, lowest first. For example, le({300}) is 2C 01 00 00,
    // and le({-7}) is F9 FF FF FF because shifting a negative value keeps its sign bits.
    std::string bytes;
    for (const int64_t value : values)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    return bytes;
}

// Every text ends with its own newline, the last one included, to match output printed one value
// per line. An empty entry gives a bare newline, as for a pilot name with nothing in it.
std::string lines(std::initializer_list<std::string> texts) {
    std::string joined;
    for (const std::string& text : texts) joined += text + "\n";
    return joined;
}

// A program folder of its own for every test, made current, as the running game's is;
// the settings and tables start as the front end sets them before loading.
class DataFiles : public ProgramStateTest {
protected:
    // Data/Levels must exist before any test adds levels. Making the folder current is what puts
    // the game's data file paths inside it.
    void SetUp() override {
        std::filesystem::create_directories(folder_ / "Data/Levels");
        std::filesystem::current_path(folder_.path());
        makeProgramTables(folder_.path());
        fillKeyNames();
        userSettings.pilotName = "";
    }

    // Level files are left empty; the score tests depend only on which names the folder holds.
    void addLevels(std::initializer_list<const char*> names) const {
        for (const char* name : names) folder_.write(std::string("Data/Levels/") + name, "");
    }
    std::string read(const std::string& path) const { return TempFolder::read(path); }

    TempFolder folder_;
};

// Runs `action` and returns what it printed on standard output.
template <typename Action>
std::string printed(Action&& action) {
    // The capture starts before the action runs, so everything it prints is caught; the text is
    // read only once the action has finished.
    auto out = captureStdout();
    action();
    return out.text();
}

TEST_F(DataFiles, PreferencesRoundTripByteForByte) {
    // The key codes include a negative one and one above 255, and the mode index 258 needs two
    // bytes, so every byte of a field is checked.
    userSettings.leftKey = 65;
    userSettings.rightKey = 68;
    userSettings.accelerateKey = 87;
    userSettings.decelerateKey = 83;
    userSettings.primaryFireKey = -7;
    userSettings.secondaryFireKey = 300;
    userSettings.windowed = 1;
    userSettings.modeIndex = 258;
    userSettings.pilotName = "Mar\xE9s";
    EXPECT_EQ(printed(savePrefs),
              lines({"saved:", "65", "68", "87", "83", "-7", "300", "1", "258", "Mar\xE9s"}));
    // The file holds eight 32-bit fields (32 bytes), the 5-byte name and CR LF, 39 bytes in all.
    // The length is given because the literal holds NUL bytes.
    const std::string expected(
        "A\0\0\0D\0\0\0W\0\0\0S\0\0\0\xF9\xFF\xFF\xFF\x2C\x01\0\0\x01\0\0\0\x02\x01\0\0Mar\xE9s\r\n", 39);
    EXPECT_EQ(read(prefsPath), expected);
    // A save also refreshes the key names: key 65 is named "a".
    EXPECT_EQ(userSettings.leftKeyName, "a");

    // The settings are cleared so that each value checked next must have come from the file.
    userSettings = UserSettings{};
    EXPECT_EQ(printed(loadPrefs),
              lines({"loaded:", "65", "68", "87", "83", "-7", "300", "1", "258", "Mar\xE9s"}));
    EXPECT_EQ(userSettings.leftKey, 65);
    EXPECT_EQ(userSettings.rightKey, 68);
    EXPECT_EQ(userSettings.accelerateKey, 87);
    EXPECT_EQ(userSettings.decelerateKey, 83);
    EXPECT_EQ(userSettings.primaryFireKey, -7);
    EXPECT_EQ(userSettings.secondaryFireKey, 300);
    EXPECT_EQ(userSettings.windowed, 1);
    EXPECT_EQ(userSettings.modeIndex, 258);
    EXPECT_EQ(userSettings.pilotName, "Mar\xE9s");
    EXPECT_EQ(read(prefsPath), expected);  // loading leaves the file as it was
}

TEST_F(DataFiles, MissingPreferencesAreCreatedFromTheSettingsInMemory) {
    // The block holds the defaults the front end sets. A missing file is first saved from them and
    // then loaded back, hence two blocks of output.
    const std::string block = lines({"37", "39", "38", "40", "32", "162", "0", "2", ""});
    EXPECT_EQ(printed(loadPrefs), "creating prefs file\nsaved:\n" + block + "loaded:\n" + block);
    EXPECT_EQ(read(prefsPath), le({37, 39, 38, 40, 32, 162, 0, 2}) + "\r\n");
    EXPECT_EQ(userSettings.pilotName, "");  // the front end's sign of a first run
    const std::string names[] = {userSettings.leftKeyName,        userSettings.rightKeyName,
                                 userSettings.accelerateKeyName,  userSettings.decelerateKeyName,
                                 userSettings.primaryFireKeyName, userSettings.secondaryFireKeyName};
    EXPECT_EQ(std::vector<std::string>(std::begin(names), std::end(names)),
              (std::vector<std::string>{"Left Arrow", "Right Arrow", "Up Arrow", "Down Arrow", "Space",
                                        "Control (Left)"}));
}

TEST_F(DataFiles, AShortPreferencesFileReadsZerosPastItsEnd) {
    const struct {
        std::string bytes;
        int32_t windowed, modeIndex;
        std::string name;
    } cases[] = {
        {le({65, 68, 87, 83, 32, 162}) + std::string("\x01\x02", 2), 0x0201, 0, ""},
        {le({65, 68, 87, 83, 32, 162, 1}) + std::string("\x05", 1), 1, 5, ""},
        {le({65, 68, 87, 83, 32, 162, 1, 3}), 1, 3, ""},
        // The name is a line: it ends at LF, NUL or the end, and every CR is dropped.
        {le({65, 68, 87, 83, 32, 162, 1, 3}) + "Ma\rris", 1, 3, "Maris"},
        {le({65, 68, 87, 83, 32, 162, 1, 3}) + std::string("Nel\0Ray\r\n", 9), 1, 3, "Nel"},
    };
    // The settings are not reset between cases; the secondary key of 162 shows that the fields
    // before the cut were still read.
    for (const auto& entry : cases) {
        folder_.write("Data/Preferences.qvd", entry.bytes);
        printed(loadPrefs);
        EXPECT_EQ(userSettings.secondaryFireKey, 162);
        EXPECT_EQ(userSettings.windowed, entry.windowed) << entry.bytes.size();
        EXPECT_EQ(userSettings.modeIndex, entry.modeIndex) << entry.bytes.size();
        EXPECT_EQ(userSettings.pilotName, entry.name) << entry.bytes.size();
    }

    // An empty file reads every field as zero; key 0 has no name.
    folder_.write("Data/Preferences.qvd", "");
    userSettings = UserSettings{};
    printed(loadPrefs);
    EXPECT_EQ(userSettings.leftKey, 0);
    EXPECT_EQ(userSettings.modeIndex, 0);
    EXPECT_EQ(userSettings.pilotName, "");
    EXPECT_EQ(userSettings.leftKeyName, "");
}

// Key codes -1, 300, 299 and both ends of the 32-bit range are expected to keep their value and
// get an empty name, while 65 still names "a".
TEST_F(DataFiles, KeyCodesOutsideTheNameTableAreKeptAndNameNothing) {
    folder_.write("Data/Preferences.qvd", le({-1, 300, 2147483647, -2147483648LL, 65, 299, 0, 99}) + "X\r\n");
    EXPECT_EQ(printed(loadPrefs),
              lines({"loaded:", "-1", "300", "2147483647", "-2147483648", "65", "299", "0", "99", "X"}));
    EXPECT_EQ(userSettings.leftKey, -1);
    EXPECT_EQ(userSettings.accelerateKey, 2147483647);
    EXPECT_EQ(userSettings.leftKeyName, "");
    EXPECT_EQ(userSettings.rightKeyName, "");
    EXPECT_EQ(userSettings.accelerateKeyName, "");
    EXPECT_EQ(userSettings.decelerateKeyName, "");
    EXPECT_EQ(userSettings.primaryFireKeyName, "a");
    EXPECT_EQ(userSettings.secondaryFireKeyName, "");
}

TEST_F(DataFiles, LoadedKeyNamesReachTheLevelTextMacros) {
    folder_.write("Data/Preferences.qvd", le({37, 39, 38, 40, 70, 9, 0, 2}) + "Tess\r\n");
    printed(loadPrefs);
    // %N is expected to expand to the pilot name and the %KEY macros to the names of the fire keys
    // just loaded, 70 and 9.
    std::string text = "%N: %KEY-FIRE1 then %KEY-FIRE2";
    expandTextMacros(text);
    EXPECT_EQ(text, "Tess: f then Tab");
}

TEST_F(DataFiles, ScoresRoundTripOneValuePerListedMission) {
    // Five files but three listed missions: the expected output leaves out notes.txt and
    // Random.lvl.
    addLevels({"b.lvl", "A.lvl", "Random.lvl", "notes.txt", "c.lvl"});
    bestScores[0] = 57;
    bestScores[1] = -1;
    bestScores[2] = 100;
    bestScores[3] = 99;  // no fourth mission: not written
    EXPECT_EQ(printed(saveScores), lines({"Saved 0: 57", "Saved 1: -1", "Saved 2: 100"}));
    // Three 4-byte values, 57, -1 and 100, make 12 bytes.
    EXPECT_EQ(read(scoresPath), std::string("\x39\0\0\0\xFF\xFF\xFF\xFF\x64\0\0\0", 12));

    bestScores.fill(0);
    EXPECT_EQ(printed(loadScores), lines({"Loaded 0: 57", "Loaded 1: -1", "Loaded 2: 100"}));
    EXPECT_EQ(bestScores[0], 57);
    EXPECT_EQ(bestScores[1], -1);
    EXPECT_EQ(bestScores[2], 100);
    EXPECT_EQ(bestScores[3], 0);
}

TEST_F(DataFiles, MissingScoresAreCreatedFromTheTable) {
    addLevels({"one.lvl", "two.lvl"});
    EXPECT_EQ(printed(loadScores),
              lines({"creating scores file", "Saved 0: 0", "Saved 1: 0", "Loaded 0: 0", "Loaded 1: 0"}));
    EXPECT_EQ(read(scoresPath), le({0, 0}));
}

TEST_F(DataFiles, ShortScoresFilesKeepTheLowBytesOfACutOffValue) {
    addLevels({"a.lvl", "b.lvl", "c.lvl"});
    // Six bytes: 40 in full, then 2A 01 cut short reads as 0x012A = 298, and the third mission
    // gets 0.
    folder_.write("Data/Scores.qvd", std::string("\x28\0\0\0\x2A\x01", 6));
    EXPECT_EQ(printed(loadScores), lines({"Loaded 0: 40", "Loaded 1: 298", "Loaded 2: 0"}));
}

TEST_F(DataFiles, AddedMissionsReadZeroAndTheNextSaveFitsTheFolder) {
    addLevels({"a.lvl", "b.lvl"});
    // The file holds four values, but only as many are used as there are missions.
    folder_.write("Data/Scores.qvd", le({11, 22, 33, 44}));
    printed(loadScores);
    EXPECT_EQ(bestScores[2], 0);  // values past the last mission are ignored
    // With a third level the same file now yields 33. After that level is removed, the save writes
    // only two values.
    addLevels({"c.lvl"});
    printed(loadScores);
    EXPECT_EQ(bestScores[2], 33);
    std::filesystem::remove(folder_ / "Data/Levels/c.lvl");
    printed(saveScores);
    EXPECT_EQ(read(scoresPath), le({11, 22}));
}

TEST_F(DataFiles, AtMostAThousandMissionsHaveAScore) {
    // There are 1003 level files, but the expected output stops at 1000 scores: 4000 bytes saved,
    // none from index 1000 on.
    for (int i = 0; i < 1003; ++i) folder_.write("Data/Levels/m" + std::to_string(10000 + i) + ".lvl", "");
    bestScores.fill(7);
    const std::string saved = printed(saveScores);
    EXPECT_EQ(read(scoresPath).size(), 4000u);
    EXPECT_NE(saved.find("Saved 999: 7\n"), std::string::npos);
    EXPECT_EQ(saved.find("Saved 1000"), std::string::npos);

    // One value of 1 followed by 1002 values whose four bytes are all 02. Index 999 gets
    // 0x02020202, and nothing past it is loaded.
    folder_.write("Data/Scores.qvd", le({1}) + std::string(4 * 1002, '\x02'));
    const std::string loaded = printed(loadScores);
    EXPECT_EQ(bestScores[0], 1);
    EXPECT_EQ(bestScores[999], 0x02020202);
    EXPECT_EQ(loaded.find("Loaded 1000"), std::string::npos);
}

TEST_F(DataFiles, MissionLimitIsCreatedHoldingOneAndReadAsStored) {
    int32_t limit = 0;
    EXPECT_EQ(printed([&] { limit = loadMissionLimit(); }), "creating mission limit file (1)\n");
    EXPECT_EQ(limit, 1);
    EXPECT_EQ(read(missionLimitPath), std::string("\x01\0\0\0", 4));

    const struct {
        std::string bytes;
        int32_t value;
    } cases[] = {
        {le({4}), 4}, {le({5000, 3}), 5000}, {le({-3}), -3}, {std::string("\x07\x01", 2), 0x0107}, {"", 0}};
    for (const auto& entry : cases) {
        folder_.write("Data/Player Settings.qvd", entry.bytes);
        EXPECT_EQ(printed([&] { limit = loadMissionLimit(); }), "");
        EXPECT_EQ(limit, entry.value) << entry.bytes.size();
    }

    // A negative limit is stored as its two's complement, FE FF FF FF.
    EXPECT_EQ(printed([] { saveMissionLimit(-2); }), "");
    EXPECT_EQ(read(missionLimitPath), std::string("\xFE\xFF\xFF\xFF", 4));
}

// Files may grow only to a few bytes while the action runs, so that every save is cut
// off partway through writing.
template <typename Action>
void withFilesCutShort(Action&& action) {
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignoring it makes
    // the write fail instead, so the test keeps running.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    // With a cap of 2 bytes, even the 4-byte mission limit cannot be written in full.
    tiny.rlim_cur = 2;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    action();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
}

TEST_F(DataFiles, AnInterruptedSaveKeepsTheOldFile) {
    addLevels({"a.lvl", "b.lvl"});
    const std::string oldPrefs = le({1, 2, 3, 4, 5, 6, 1, 0}) + "Old\r\n";
    const std::string oldScores = le({10, 20});
    const std::string oldLimit = le({3});
    folder_.write("Data/Preferences.qvd", oldPrefs);
    folder_.write("Data/Scores.qvd", oldScores);
    folder_.write("Data/Player Settings.qvd", oldLimit);
    userSettings.pilotName = "New";
    userSettings.leftKey = 65;
    bestScores.fill(90);

    // Standard error is left alone here: a capture file could not grow either.
    std::string output;
    withFilesCutShort([&] {
        output = printed([] {
            savePrefs();
            saveScores();
            saveMissionLimit(4);
        });
    });

    // No "saved:" or "Saved" line may appear for a save that failed.
    EXPECT_EQ(output, "");  // nothing claims a save that did not happen
    EXPECT_EQ(read(prefsPath), oldPrefs);
    EXPECT_EQ(read(scoresPath), oldScores);
    EXPECT_EQ(read(missionLimitPath), oldLimit);
    // The four entries are Levels and the three data files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_ / "Data"), {}),
              4);  // no temporaries left
    EXPECT_EQ(userSettings.pilotName, "New");
    EXPECT_EQ(userSettings.leftKeyName, "a");  // the names follow the settings in memory all the same
}

TEST_F(DataFiles, FilesLongerThanTheirLayoutAreReadOnlyThatFarWithOneLineNamingTheFile) {
    addLevels({"a.lvl", "b.lvl"});
    const std::string pilot(256, 'P');
    const std::string keys = le({65, 68, 87, 83, 32, 162, 1, 3});
    const struct {
        std::string file;
        std::string bytes;
        bool warned;
    } cases[] = {
        {"Scores.qvd", le({51, 52}) + std::string(3992, '\x09'), false},
        {"Scores.qvd", le({51, 52}) + std::string(3993, '\x09'), true},
        {"Player Settings.qvd", le({5}), false},
        {"Player Settings.qvd", le({5, 6}), true},
        {"Preferences.qvd", keys + pilot + "\r\n", false},
        {"Preferences.qvd", keys + pilot + "Q\r\n", true},
        {"Preferences.qvd", keys + pilot + std::string(100'000, 'Q'), true},
    };
    // The layout allows 4000 bytes of scores, 4 of mission limit, and for preferences 32 bytes of
    // keys, a 256-byte name and CR LF. One byte more must bring the warning.
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.file + " of " + std::to_string(entry.bytes.size()) + " bytes");
        // The other two files as the layout holds them.
        folder_.write("Data/Scores.qvd", le({51, 52}));
        folder_.write("Data/Player Settings.qvd", le({5}));
        // These three writes reset all files to their full layout, then the case's file overwrites
        // its own.
        folder_.write("Data/Preferences.qvd", keys + pilot + "\r\n");
        const std::string path = folder_.write("Data/" + entry.file, entry.bytes);
        // The name is cleared so that matching the 256 P's shows it was read again, even from an
        // oversized file.
        userSettings.pilotName.clear();
        auto err = captureStderr();
        int32_t limit = 0;
        printed([&] {
            loadScores();
            loadPrefs();
            limit = loadMissionLimit();
        });
        const std::string warnings = err.text();
        EXPECT_EQ(bestScores[0], 51);
        EXPECT_EQ(bestScores[1], 52);
        EXPECT_EQ(userSettings.pilotName, pilot);
        EXPECT_EQ(limit, 5);
        EXPECT_EQ(warnings.find(path + ": only its first ") != std::string::npos, entry.warned) << warnings;
        // Exactly one line, which names the file, is allowed for a long file, and none for one
        // that fits.
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), entry.warned ? 1 : 0) << warnings;
    }
}

TEST_F(DataFiles, AGigabyteOfScoresCostsNoMoreThanATableOfThem) {
    addLevels({"a.lvl"});
    folder_.write("Data/Scores.qvd", le({77}));
    // The file is sized to 1 GiB, but only 4000 bytes of it should be read, with one warning line
    // naming the file.
    std::filesystem::resize_file(scoresPath, std::uintmax_t{1} << 30);  // sparse: no disk used
    auto err = captureStderr();
    printed(loadScores);
    EXPECT_EQ(bestScores[0], 77);
    EXPECT_EQ(err.text(), scoresPath + ": only its first 4000 bytes are read; the rest is ignored\n");
}

TEST_F(DataFiles, AMissingDataFolderKeepsTheValuesInMemoryAndNamesEachFile) {
    // Without Data, each file's creation fails to save and then to read, and the values already in
    // memory must stay in use.
    std::filesystem::remove_all(folder_ / "Data");
    userSettings.pilotName = "Kept";
    bestScores[0] = 12;

    auto err = captureStderr();
    int32_t limit = 0;
    const std::string output = printed([&] {
        loadPrefs();
        loadScores();
        limit = loadMissionLimit();
    });
    const std::string errors = err.text();

    EXPECT_EQ(output,
              lines({"creating prefs file", "creating scores file", "creating mission limit file (1)"}));
    for (const std::string& path : {prefsPath, scoresPath, missionLimitPath}) {
        EXPECT_NE(errors.find("could not save " + path), std::string::npos) << errors;
        EXPECT_NE(errors.find("could not read " + path), std::string::npos) << errors;
    }
    EXPECT_EQ(userSettings.pilotName, "Kept");
    EXPECT_EQ(userSettings.leftKeyName, "Left Arrow");
    EXPECT_EQ(bestScores[0], 12);
    // The mission limit still comes back as 1, the value it is created with.
    EXPECT_EQ(limit, 1);
}

}  // namespace
