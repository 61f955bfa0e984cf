/*
 * Checks how the program ends and starts: fatalError exits with 255, endProgram exits with its own
 * code, runProgram turns a fatal signal into exit 255 and runs the main routine from the
 * application folder, and expectProgramEnd lets tests catch either ending.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

#include "platform/program.h"
#include "support/program_end.h"

namespace {

TEST(ProgramEnd, FatalErrorPrintsAndExitsWith255) {
    EXPECT_EXIT(fatalError("Asked for something that doesnt exist!"), testing::ExitedWithCode(255),
                "Asked for something that doesnt exist!");
}

TEST(ProgramEnd, EndProgramFlushesAndExitsWithItsCode) {
    EXPECT_EXIT(
        {
            std::printf("last line");
            endProgram(3);
        },
        testing::ExitedWithCode(3), "");
}

// expectProgramEnd returns the ProgramEnded thrown in place of exiting, with its code and message.
TEST(ProgramEnd, TestsCanCatchTheEnd) {
    const ProgramEnded fatal = expectProgramEnd([] { fatalError("boom"); });
    EXPECT_EQ(fatal.code, 255);
    EXPECT_STREQ(fatal.what(), "boom");
    EXPECT_EQ(expectProgramEnd([] { endProgram(1); }).code, 1);
}

TEST(ProgramEnd, FatalSignalsSayReceivedSignal) {
    EXPECT_EXIT(runProgram([] { std::raise(SIGTERM); }), testing::ExitedWithCode(255), "Received Signal");
}

// Exit 7 is reached only when getcwd succeeds and matches applicationFolder; otherwise the routine
// returns and the program exits with 0.
TEST(Program, RunsFromItsOwnFolder) {
    EXPECT_EXIT(
        runProgram([] {
            char here[4096];
            if (::getcwd(here, sizeof here) && applicationFolder() == here) endProgram(7);
        }),
        testing::ExitedWithCode(7), "");
}

TEST(Program, AMainRoutineThatReturnsEndsWithZero) {
    EXPECT_EXIT(runProgram([] {}), testing::ExitedWithCode(0), "");
}

}  // namespace
