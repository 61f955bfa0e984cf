#pragma once

#include <string>

#include "support/run_program.h"

// Runs the built pfxupdater as a user without a desktop would: no DISPLAY and no
// WAYLAND_DISPLAY, so its dialogs use the terminal, and `input` as its standard input.
inline ProgramRun runUpdater(const std::string& input) {
    ProgramLaunch launch(TALVORIC_BUILD_DIR "/pfxupdater");
    launch.input = input;
    return runProgramToEnd(launch);
}
