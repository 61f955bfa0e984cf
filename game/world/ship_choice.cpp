/*
 * Draws a random ship from the AI's list by counting along it to a randomly drawn position.
 */
#include "game/world/ship_choice.h"

#include "platform/random.h"

namespace {

int32_t elementCount(const std::list<Ship*>* ships) {
    return ships ? static_cast<int32_t>(ships->size()) : 0;
}

}  // namespace

Ship* ShipChoice::Random(const std::list<Ship*>* ships) {
    const int32_t wanted = Rand(1, elementCount(ships));
    if (!ships) return nullptr;
    int32_t counted = 0;
    // Null entries do not count toward the drawn position.
    for (Ship* ship : *ships)
        if (ship && ++counted == wanted) return ship;
    return nullptr;
}
