#pragma once

#include <cstdint>
#include <list>

#include "game/world/math_util.h"
#include "game/world/ship.h"
#include "platform/truncate.h"

// How the AI picks a ship out of a list: at random, or the nearest one. A missing list
// counts as an empty one.
class ShipChoice {
public:
    struct Nearest {
        Ship* ship = nullptr;         // none when no ship of the list qualified
        int32_t distanceSquared = 0;  // between the truncated positions
    };

    // A random integer from 1 to the number of elements, then the ship counted that far
    // along the list; none when the list holds fewer (an empty list still draws).
    static Ship* Random(const std::list<Ship*>* ships);
    // The ship that passes the test and has the smallest squared distance to `from`,
    // both positions truncated; of equally near ships the first in the list wins. The
    // test is a plain callable, inlined into the walk: pilots search whole lists often.
    template <typename Qualifies>
    static Nearest NearestTo(const std::list<Ship*>* ships, const Ship& from, Qualifies qualifies) {
        Nearest best;
        if (!ships) return best;
        const int32_t fromX = truncToInt(from.x), fromY = truncToInt(from.y);
        for (Ship* ship : *ships) {
            if (!ship || !qualifies(*ship)) continue;
            const int32_t distance = MathUtil::DistanceSquared(truncToInt(ship->x), truncToInt(ship->y), fromX, fromY);
            if (!best.ship || distance < best.distanceSquared) best = {ship, distance};
        }
        return best;
    }
};
