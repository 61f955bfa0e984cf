#pragma once

#include "game/world/ship.h"
#include "game/world/ship_controller.h"

// Which side a weapon's ship is on, as its controller's team says. A ship without a
// controller (the drifting wreck of a retired escort) has no side: it is nobody's enemy,
// so it neither sets off nor takes a beam or a charge. It never fires, and for the
// record its team reads as 0.

inline int teamOf(const Ship& ship) { return ship.controller ? ship.controller->team : 0; }

inline bool opposingSides(const Ship& one, const Ship& other) {
    return one.controller && other.controller && one.controller->team != other.controller->team;
}
