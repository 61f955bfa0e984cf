#pragma once

#include <gtest/gtest.h>

#include "platform/program.h"

// Makes fatalError and endProgram throw for the life of a test fixture.
class ProgramEndCapture {
public:
    ProgramEndCapture() { setProgramEndThrows(true); }
    ~ProgramEndCapture() { setProgramEndThrows(false); }
};

// Runs `action` and returns how the program would have ended; fails the test if it did not.
template <typename Action>
ProgramEnded expectProgramEnd(Action&& action) {
    ProgramEndCapture capture;
    try {
        action();
    } catch (const ProgramEnded& ended) {
        return ended;
    }
    ADD_FAILURE() << "the program was expected to end";
    return ProgramEnded(-1, "");
}
