#pragma once

#include <cstdint>
#include <functional>
#include <list>

class Ship;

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
    // both positions truncated; of equally near ships the first in the list wins.
    static Nearest NearestTo(const std::list<Ship*>* ships, const Ship& from,
                             const std::function<bool(const Ship&)>& qualifies);
};
