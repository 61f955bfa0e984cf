#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The campaign screen behind "New Mission": the open missions of "Data/Levels" on an arc
// of the big frame circle, each with its best result, turned with Up and Down or the two
// arrow buttons; a click on the launch circle plays the selected mission, a click left of
// x = 550 leaves. A better result becomes the mission's best score; winning the highest
// open mission opens the next one.

// Plays one level file and returns its result: -2 missing file, -1 lost, otherwise the
// survival percentage.
using MissionPlayer = std::function<int32_t(const std::string& path)>;

// Plays missions with runMission.
void showLevelList();
void showLevelList(const MissionPlayer& play);
