#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <variant>

#include "game/mission/ship_entry.h"

// What a level event does when it fires. The mission runs an event's colour actions
// first, then its music, spawn and radio actions, each kind in file order.

struct BackgroundColourAction {
    int32_t mode = 0;  // 1 a random colour, 0 the given colour
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float overTime = 0.0f;  // seconds; 0 changes the colour at once
};

struct MusicAction {
    std::string music;  // a sound of the music pile
};

struct SpawnAction {
    int32_t type = 0;   // 1 raiders, 0 escorts, -1 escorts that retire
    int32_t angle = 0;  // degrees from the convoy centre
    std::list<ShipEntry> ships;
};

struct RadioAction {
    std::string sender;
    std::string message;  // macros already expanded
};

using LevelAction = std::variant<BackgroundColourAction, MusicAction, SpawnAction, RadioAction>;
