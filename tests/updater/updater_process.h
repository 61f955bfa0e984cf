#pragma once

#include <string>

// How one run of the built pfxupdater went.
struct UpdaterRun {
    int exitCode = -1;  // -1 when it did not end normally
    std::string out;
    std::string err;
};

// Runs the built pfxupdater as a user without a desktop would: no DISPLAY and no
// WAYLAND_DISPLAY, so its dialogs use the terminal, and `input` as its standard input.
UpdaterRun runUpdater(const std::string& input);
