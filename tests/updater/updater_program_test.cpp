/*
 * End-to-end tests of the pfxupdater program. Each fixture test copies the positional fixture
 * files into a temporary "particles" folder. It then runs the program with that folder typed on
 * standard input, and checks the exit code, the captioned notices on standard output, and the
 * files in "particles/Updated Particles" against the expected fixtures. The cases cover oversize
 * files, earlier output in the output folder, cancelling, and a file or a link standing where the
 * output folder belongs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/byte_stream.h"
#include "platform/file_system.h"
#include "support/temp_folder.h"
#include "updater/updater_process.h"

namespace {

namespace fs = std::filesystem;

const std::string fixtures = TALVORIC_FIXTURES;

// The chosen folder as a user types it, ending the line.
std::string answer(const std::string& folder) { return folder + "\n"; }

// Only the start of the notice; tests append the list of exceptions where there is one.
std::string successNotice(const std::string& folder) {
    return "The new PFX files have been saved in " + folder + "/Updated Particles";
}

// A whole notice as the terminal shows it: captioned with the program's title.
bool shown(const ProgramRun& run, const std::string& notice) {
    // The caption and the final newline must both match, so a notice that goes on with ", except
    // these" never counts as the bare success notice.
    return run.out.find("Talvoric Particle FX Updater: " + notice + "\n") != std::string::npos;
}

void writeFile(const std::string& path, const std::string& bytes) {
    // Creates missing parents, so tests can place files in the output folder before the program
    // has made it.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A plain substring search, without the caption that `shown` requires.
bool printed(const ProgramRun& run, const std::string& text) { return run.out.find(text) != std::string::npos; }

// A temporary folder holding a copy of the positional fixtures in "particles".
class UpdaterProgramTest : public ::testing::Test {
protected:
    // "particles" does not exist yet, so fs::copy creates it. The member initializers have already
    // run when this body executes.
    UpdaterProgramTest() { fs::copy(fixtures + "/positional", particles); }

    // Must stay declared before `particles` and `output`, whose initializers use it.
    TempFolder temp;
    const std::string particles = temp / "particles";
    const std::string output = particles + "/Updated Particles";
};

TEST_F(UpdaterProgramTest, ConvertsAFolderOfPositionalFilesIntoTheKeywordLayout) {
    const ProgramRun run = runUpdater(answer(particles));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(shown(run, "Select a folder that contains old-style particle FX")) << run.out;
    EXPECT_TRUE(printed(run, "Particle Folder")) << run.out;

    // ASSERT rather than EXPECT, so the per-file comparison only runs once the names are known to
    // match.
    ASSERT_EQ(listFolder(output), listFolder(fixtures + "/expected"));
    for (const std::string& name : listFolder(fixtures + "/expected"))
        EXPECT_EQ(TempFolder::read(output + "/" + name), TempFolder::read(fixtures + "/expected/" + name))
            << name;

    // The file already in the keyword layout reads as a definition whose name is no
    // file name: the notice names it rather than claiming that everything was saved.
    EXPECT_FALSE(shown(run, successNotice(particles))) << run.out;
    EXPECT_TRUE(shown(run, successNotice(particles) +
                               ", except these, which could not be saved:\n< Particle Name >.particle"))
        << run.out;
}

// Cut at the limit, the collection would lose its last member and the definition would
// read every value after its long label as 0: neither is converted, and the notice says why.
TEST_F(UpdaterProgramTest, AFileLongerThanTheLimitIsNotConvertedAndTheNoticeNamesIt) {
    const size_t limit = ReadStream::largestTextFile;
    // The header is 22 characters; the padding adds limit - 24 spaces, and "\r\n" brings the count
    // to exactly `limit`. The 17-character last member therefore starts just past the limit, where
    // a cut would drop it whole.
    std::string collection = "gathered\r\nCOLLECTION\r\n";
    collection += std::string(limit - collection.size() - 2, ' ') + "\r\nbeam_glow_shimmer";
    writeFile(particles + "/big_collection.particle", collection);
    std::string definition = TempFolder::read(fixtures + "/positional/spark.particle");
    // Swaps the first 12 characters of spark's definition for another name and the same following
    // lines, then adds a label of `limit` characters on its own.
    definition.replace(0, std::string("spark\r\n\r\n4\r\n").size(),
                       "labelled\r\n\r\n4\r\n" + std::string(limit, 'L'));
    writeFile(particles + "/long_label.particle", definition);
    // 22 + (limit - 24) + 2 + 17 = limit + 17, so the file is over the limit.
    ASSERT_EQ(fs::file_size(particles + "/big_collection.particle"), limit + 17);

    const ProgramRun run = runUpdater(answer(particles));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Unread files add nothing to the output, so the listing must still equal the expected
    // fixtures.
    ASSERT_EQ(listFolder(output), listFolder(fixtures + "/expected"));
    for (const std::string& name : listFolder(fixtures + "/expected"))
        EXPECT_EQ(TempFolder::read(output + "/" + name), TempFolder::read(fixtures + "/expected/" + name))
            << name;
    EXPECT_TRUE(shown(run, successNotice(particles) +
                               ", except these, which could not be saved:\n"
                               "big_collection.particle: larger than 1 MiB; not read\n"
                               "long_label.particle: larger than 1 MiB; not read\n"
                               "< Particle Name >.particle"))
        << run.out;
}

// Without the keyword-layout file, nothing fails, so the bare notice must appear.
TEST_F(UpdaterProgramTest, SaysThatEverythingWasSavedOnlyWhenItWas) {
    fs::remove(particles + "/keyword_style.particle");
    const ProgramRun run = runUpdater(answer(particles));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(shown(run, successNotice(particles))) << run.out;
    EXPECT_EQ(listFolder(output), listFolder(fixtures + "/expected"));
}

TEST_F(UpdaterProgramTest, ReplacesEarlierOutputAndKeepsTheRest) {
    // Stands in for the output of an earlier run; it must be overwritten with the expected
    // definition.
    writeFile(output + "/spark.particle", "from an earlier run\r\n");
    writeFile(output + "/kept.particle", "kept\r\nCOLLECTION\r\n");
    const ProgramRun run = runUpdater(answer(particles));
    EXPECT_EQ(run.exitCode, 0) << run.err;

    EXPECT_EQ(TempFolder::read(output + "/spark.particle"), TempFolder::read(fixtures + "/expected/spark.particle"));
    EXPECT_EQ(TempFolder::read(output + "/kept.particle"), "kept\r\nCOLLECTION\r\n");
    // Only the chosen folder's own entries are read, so "kept" made no definition.
    EXPECT_EQ(listFolder(output).size(), listFolder(fixtures + "/expected").size() + 1);
}

TEST(UpdaterProgramCancel, CancellingMakesNoUpdates) {
    // Both end of input and an empty line count as cancelling.
    for (const std::string& input : {std::string(), std::string("\n")}) {
        const ProgramRun run = runUpdater(input);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(shown(run, "No updates made.")) << run.out;
        EXPECT_FALSE(printed(run, "saved")) << run.out;
        // Checks that no output folder appears in the build folder or at the root of the file
        // system.
        EXPECT_EQ(fileType(TALVORIC_BUILD_DIR "/Updated Particles"), FileKind::Nothing);
        EXPECT_EQ(fileType("/Updated Particles"), FileKind::Nothing);
    }
}

TEST_F(UpdaterProgramTest, WritesNothingThroughAFileNamedLikeTheOutputFolder) {
    writeFile(output, "not a folder\r\n");
    const std::vector<std::string> before = listFolder(particles);

    const ProgramRun run = runUpdater(answer(particles));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(shown(run, "No updates made: " + output + " is a file, not a folder.")) << run.out;
    // The blocking file's contents and the chosen folder's entries must be unchanged.
    EXPECT_EQ(TempFolder::read(output), "not a folder\r\n");
    EXPECT_EQ(listFolder(particles), before);
}

TEST_F(UpdaterProgramTest, WritesNothingThroughALinkNamedLikeTheOutputFolder) {
    const std::string elsewhere = temp / "elsewhere";
    fs::create_directory(elsewhere);
    // Covers both a link to an existing folder and a dangling link.
    for (const std::string& target : {elsewhere, elsewhere + "/missing"}) {
        // On the second pass this removes the first pass's link, not its target.
        fs::remove(output);
        fs::create_directory_symlink(target, output);

        const ProgramRun run = runUpdater(answer(particles));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(shown(run, "No updates made: " + output + " is a link, and nothing is written through a link."))
            << run.out;
        EXPECT_TRUE(isSymbolicLink(output)) << target;
        EXPECT_EQ(fs::read_symlink(output).string(), target);
        // Nothing may have been written into the linked folder.
        EXPECT_TRUE(listFolder(elsewhere).empty()) << target;
    }
}

}  // namespace
