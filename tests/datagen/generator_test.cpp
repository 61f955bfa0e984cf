// The content generator: the same bytes on every run, and a clear stop when it cannot write.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "built_data.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

// The generator's path is built from the build folder given by the TALVORIC_BUILD_DIR macro.
const std::string generator = TALVORIC_BUILD_DIR "/datagen";

// Every file under the folder by its path inside it, with its bytes.
std::map<std::string, std::string> filesUnder(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        // Files are keyed by their path relative to the folder, so two runs into different
        // temporary folders can be compared directly.
        files[std::filesystem::relative(entry.path(), folder).string()] =
            TempFolder::read(entry.path().string());
    }
    return files;
}

ProgramRun generateInto(const std::string& folder) {
    ProgramLaunch launch(generator);
    launch.arguments = {folder};
    return runProgramToEnd(launch);
}

TEST(Generator, TwoRunsWriteTheSameBytesAsTheBuild) {
    TempFolder first, second;
    ASSERT_EQ(generateInto(first.path()).exitCode, 0);
    ASSERT_EQ(generateInto(second.path()).exitCode, 0);
    const auto files = filesUnder(first.path());
    // More than 40 files rules out an empty or partial output passing as identical.
    ASSERT_GT(files.size(), 40u);
    EXPECT_EQ(files, filesUnder(second.path()));
    for (const auto& [name, bytes] : files) {
        EXPECT_EQ(TempFolder::read(builtDataFolder() + "/" + name), bytes)
            << name << " differs from the build's";
    }
}

TEST(Generator, StopsWithAMessageWhenItCannotWrite) {
    TempFolder folder;
    // A plain file stands where the output folder should be. The error text must then name that
    // path.
    const std::string blocked = folder.write("a file, not a folder", "");
    const ProgramRun run = generateInto(blocked);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find(blocked), std::string::npos) << run.err;

    // Run with no arguments, the generator must exit with code 2 and print a usage message to its
    // error output.
    const ProgramRun bare = runProgramToEnd(ProgramLaunch(generator));
    EXPECT_EQ(bare.exitCode, 2);
    EXPECT_NE(bare.err.find("usage"), std::string::npos) << bare.err;
}

}  // namespace
