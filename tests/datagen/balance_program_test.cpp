#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace {

const std::string builtBalance = TALVORIC_BUILD_DIR "/balance";
const std::string usageLine = "usage: balance [--runs N] [--seed S] [level file ...]\n";

// Asked for help, the tool says how it plays and what it prints, and plays nothing; a
// wrong option still gets only the usage line, on standard error, as a failure.
TEST(BalanceProgram, HelpExplainsTheToolAndAWrongOptionGetsTheUsage) {
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        bool helped;
    } cases[] = {
        {{"--help"}, 0, true},
        {{"--runs", "3", "--help"}, 0, true},
        {{"--runs", "none"}, 2, false},
        {{"--helpme"}, 2, false},
    };
    for (const auto& entry : cases) {
        std::string commandLine = "balance";
        for (const std::string& argument : entry.arguments) commandLine += " " + argument;
        SCOPED_TRACE(commandLine);
        ProgramLaunch launch(builtBalance);
        launch.arguments = entry.arguments;
        const ProgramRun run = runProgramToEnd(launch);
        EXPECT_EQ(run.exitCode, entry.exitCode) << run.err;
        if (entry.helped) {
            EXPECT_TRUE(run.out.starts_with(usageLine)) << run.out;
            EXPECT_GE(std::count(run.out.begin(), run.out.end(), '\n'), 3) << run.out;
            for (const char* told : {"escort pilot", "file name, runs, wins, mean score"})
                EXPECT_NE(run.out.find(told), std::string::npos) << told;
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, usageLine);
        }
    }
}

}  // namespace
