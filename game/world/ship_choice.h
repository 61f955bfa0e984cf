#pragma once

#include <cstdint>
#include <list>

#include "game/world/math_util.h"
#include "game/world/ship.h"
#include "game/world/ship_spot.h"
#include "platform/truncate.h"

// How the AI picks a ship out of a list: at random, or the nearest one. A missing list
// counts as an empty one.
class ShipChoice {
public:
    // A random integer from 1 to the number of elements, then the ship counted that far
    // along the list; none when the list holds fewer (an empty list still draws).
    static Ship* Random(const std::list<Ship*>* ships);
    // The ship that passes the test and has the smallest squared distance to `from`,
    // both positions truncated; of equally near ships the first in the list wins. The
    // test is a plain callable, inlined into the walk: pilots search whole lists often.
    template <typename Qualifies>
    static NearestShip NearestTo(const std::list<Ship*>* ships, const Ship& from, Qualifies qualifies) {
        if (!ships) return {};
        return NearestAmong(*ships, truncToInt(from.x), truncToInt(from.y), [&qualifies](Ship* ship) {
            if (!ship || !qualifies(*ship)) return ShipSpot{};
            return ShipSpot{ship, truncToInt(ship->x), truncToInt(ship->y)};
        });
    }
    // The same over any sequence whose items `candidate` turns into spots.
    template <typename Items, typename ToSpot>
    static NearestShip NearestAmong(const Items& items, int32_t fromX, int32_t fromY, ToSpot candidate) {
        NearestShip best;
        for (const auto& item : items) {
            const ShipSpot found = candidate(item);
            if (!found.ship) continue;
            const int32_t distance = MathUtil::DistanceSquared(found.x, found.y, fromX, fromY);
            if (!best.ship || distance < best.distanceSquared) best = {found.ship, distance};
        }
        return best;
    }
};
