#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The screen behind "Random Mission": in the frame of the mission list the player picks
// a ship among the player-selectable types (a click on the ship shows the next), a side
// among "Human", "Tel-Rith" and "Pirate", and the convoy's size and the escort's and the
// enemy's strengths on three sliders. A click on the launch circle plays a random mission
// from these choices, whose result is printed only; a click left of x = 550 leaves. The
// choices last while the screen is open. The quit shortcut is not polled here.

// Builds and plays a random mission from the ship type's name, the faction (1 to 3), the
// convoy size (1 to 15) and the escort (0 to 100) and enemy (50 to 800) strengths, and
// returns its result.
using RandomMissionPlayer =
    std::function<int32_t(const std::string& shipType, int32_t faction, int32_t convoySize,
                          int32_t escortStrength, int32_t enemyStrength)>;

// Plays missions with runRandomMission.
void showRandomMissionBox();
void showRandomMissionBox(const RandomMissionPlayer& play);
