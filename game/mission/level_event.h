#pragma once

#include <cstdint>
#include <list>

#include "game/mission/level_actions.h"

// Actions that fire together, `time` seconds after the mission starts.
struct LevelEvent {
    int32_t time = 0;
    std::list<LevelAction> actions;  // file order
};
