#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The player's settings, program-wide: key bindings with their display names, the window
// flag, the display mode and the pilot name. The preferences file stores them.
struct UserSettings {
    int32_t leftKey = 37;
    int32_t rightKey = 39;
    int32_t accelerateKey = 38;
    int32_t decelerateKey = 40;
    int32_t primaryFireKey = 32;
    int32_t secondaryFireKey = 162;
    std::string leftKeyName;
    std::string rightKeyName;
    std::string accelerateKeyName;
    std::string decelerateKeyName;
    std::string primaryFireKeyName;
    std::string secondaryFireKeyName;
    int32_t windowed = 0;
    int32_t modeIndex = 2;
    std::string pilotName = "Ace";
};

extern UserSettings userSettings;

// The most characters a pilot name holds: the name entry stops there whatever the font's
// widths, and the preferences file keeps that many whole (a longer name in a hand-edited
// file is cut to it).
constexpr size_t longestPilotName = 256;

// Sets all six key names from the key codes through the key-name table; a code the
// table does not hold (a preferences file can store any number) names "".
void refreshKeyNames();
