#include "game/world/ship_choice.h"

#include "game/world/math_util.h"
#include "game/world/ship.h"
#include "platform/random.h"
#include "platform/truncate.h"

namespace {

int32_t distanceSquared(const Ship& a, const Ship& b) {
    return MathUtil::DistanceSquared(truncToInt(a.x), truncToInt(a.y), truncToInt(b.x), truncToInt(b.y));
}

int32_t elementCount(const std::list<Ship*>* ships) {
    return ships ? static_cast<int32_t>(ships->size()) : 0;
}

}  // namespace

Ship* ShipChoice::Random(const std::list<Ship*>* ships) {
    const int32_t wanted = Rand(1, elementCount(ships));
    if (!ships) return nullptr;
    int32_t counted = 0;
    for (Ship* ship : *ships)
        if (ship && ++counted == wanted) return ship;
    return nullptr;
}

ShipChoice::Nearest ShipChoice::NearestTo(const std::list<Ship*>* ships, const Ship& from,
                                          const std::function<bool(const Ship&)>& qualifies) {
    Nearest best;
    if (!ships) return best;
    for (Ship* ship : *ships) {
        if (!ship || !qualifies(*ship)) continue;
        const int32_t distance = distanceSquared(*ship, from);
        if (!best.ship || distance < best.distanceSquared) best = {ship, distance};
    }
    return best;
}
