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
    // A ship where it stands, truncated; no ship when it does not qualify.
    struct Candidate {
        Ship* ship = nullptr;
        int32_t x = 0, y = 0;
    };

    // The ship that passes the test and has the smallest squared distance to `from`,
    // both positions truncated; of equally near ships the first in the list wins. The
    // test is a plain callable, inlined into the walk: pilots search whole lists often.
    template <typename Qualifies>
    static Nearest NearestTo(const std::list<Ship*>* ships, const Ship& from, Qualifies qualifies) {
        if (!ships) return {};
        return NearestAmong(*ships, truncToInt(from.x), truncToInt(from.y), [&qualifies](Ship* ship) {
            if (!ship || !qualifies(*ship)) return Candidate{};
            return Candidate{ship, truncToInt(ship->x), truncToInt(ship->y)};
        });
    }
    // The same over any sequence whose items `candidate` turns into Candidates.
    template <typename Items, typename ToCandidate>
    static Nearest NearestAmong(const Items& items, int32_t fromX, int32_t fromY, ToCandidate candidate) {
        Nearest best;
        for (const auto& item : items) {
            const Candidate found = candidate(item);
            if (!found.ship) continue;
            const int32_t distance = MathUtil::DistanceSquared(found.x, found.y, fromX, fromY);
            if (!best.ship || distance < best.distanceSquared) best = {found.ship, distance};
        }
        return best;
    }
};
