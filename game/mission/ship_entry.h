#pragma once

#include <cstdint>
#include <string>

// One ship of a level's ship list: a count of n in the file makes n entries.
struct ShipEntry {
    std::string shipType;  // looked up only when the ship is made
    int32_t kind = 0;      // 0 in the level's own lists; the spawn action's type in an action's list
};
