#pragma once

#include <string>

// The Data folder the build made, loaded once per test program through the game's own
// loader (no loading screens drawn). Fails the calling test when a file cannot be loaded.
const std::string& builtDataFolder();
void loadBuiltData();
