#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display.h"

class guiText;

// Program-wide tables made empty at start-up and filled by the front end and the data files.
constexpr int guiTextSlots = 100;
constexpr int graphicsModeSlots = 100;
constexpr int bestScoreSlots = 1000;

extern std::array<std::shared_ptr<guiText>, guiTextSlots> guiTexts;
extern std::array<std::shared_ptr<DisplayMode>, graphicsModeSlots> graphicsModes;
extern std::array<int32_t, bestScoreSlots> bestScores;

// The three data files, in the Data folder beside the program.
extern std::string prefsPath;
extern std::string missionLimitPath;
extern std::string scoresPath;

// Empties the tables and forms the data-file paths from the application folder.
void makeProgramTables(const std::string& applicationFolder);
