#include <gtest/gtest.h>

#include <filesystem>

#include "support/asset_files.h"
#include "support/run_program.h"

namespace {

const std::string builtGame = TALVORIC_BUILD_DIR "/talvoric";

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(GameProgram, LoadsTheRealDataFolderFromAnyCurrentFolder) {
    TempFolder elsewhere;
    ProgramLaunch launch(builtGame);
    launch.folder = elsewhere.path();
    const ProgramRun run = runProgramToEnd(launch);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(occurrences(run.out, "loaded assets\n"), 1u) << run.out;
}

TEST(GameProgram, WithoutTheMenuMusicItEndsWithThePilesMessage) {
    TempFolder install;
    std::filesystem::copy_file(builtGame, install / "talvoric");
    std::filesystem::permissions(install / "talvoric", std::filesystem::perms::owner_all);
    writePng(install, "Data/PNG UI Graphics/loading.png", 4, 2);
    writeWav(install, "Data/OGG Music/Other Song.wav");
    const ProgramRun run = runProgramToEnd(ProgramLaunch(install / "talvoric"));
    EXPECT_EQ(run.exitCode, 255);
    EXPECT_NE(run.err.find("Asked for a graphic (by name) from a SoundPile that doesnt exist!"), std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("loaded assets"), std::string::npos);
}

}  // namespace
