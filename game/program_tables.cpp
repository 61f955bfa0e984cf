/*
 * Defines the program-wide tables and data-file paths; makeProgramTables empties every text and
 * mode slot, zeroes all best scores and builds each path under the application folder's Data
 * directory.
 */
#include "game/program_tables.h"

std::array<std::shared_ptr<guiText>, guiTextSlots> guiTexts;
std::array<std::shared_ptr<DisplayMode>, graphicsModeSlots> graphicsModes;
std::array<int32_t, bestScoreSlots> bestScores;
std::string prefsPath;
std::string missionLimitPath;
std::string scoresPath;

// A second call drops every loaded text and display mode and clears the scores.
void makeProgramTables(const std::string& applicationFolder) {
    guiTexts.fill(nullptr);
    graphicsModes.fill(nullptr);
    bestScores.fill(0);
    prefsPath = applicationFolder + "/Data/Preferences.qvd";
    missionLimitPath = applicationFolder + "/Data/Player Settings.qvd";
    scoresPath = applicationFolder + "/Data/Scores.qvd";
}
