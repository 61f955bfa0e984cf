// The test launcher itself: a child that spins is stopped by its processor time, however
// busy the machine, and a child that waits is interrupted once its marker file appears.

#include <gtest/gtest.h>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

ProgramLaunch shell(const std::string& script) {
    ProgramLaunch launch("/bin/sh");
    launch.arguments = {"-c", script};
    return launch;
}

TEST(ProgramLaunch, AChildThatSpinsIsStoppedByItsProcessorTimeAndReportedAsHung) {
    ProgramLaunch launch = shell("while :; do :; done");
    launch.processorSeconds = 1;
    const ProgramRun run = runProgramToEnd(launch);
    EXPECT_EQ(run.exitCode, -1);
    EXPECT_NE(run.err.find("/bin/sh used 1 s of processor time and was stopped"), std::string::npos)
        << run.err;
}

TEST(ProgramLaunch, AChildThatEndsInTimeIsNotReportedAsHung) {
    const ProgramRun run = runProgramToEnd(shell("echo done; exit 3"));
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, "done\n");
    EXPECT_EQ(run.err, "");
}

TEST(ProgramLaunch, AWaitingChildIsInterruptedOnceItsFileAppears) {
    TempFolder folder;
    // Unless interrupted, the child waits far longer than the suite's time-out.
    ProgramLaunch launch = shell("touch marker; exec sleep 100000");
    launch.folder = folder.path();
    launch.interruptOnceExists = folder / "marker";
    launch.interruptSignal = SIGTERM;
    const ProgramRun run = runProgramToEnd(launch);
    EXPECT_EQ(run.exitCode, -1);
    EXPECT_EQ(run.err, "");
}

}  // namespace
