#pragma once

#include <ostream>

#include "game/world/ship_controller.h"

// The four control flags a controller set in its last update, compared as one value so
// that a failing test shows them all.
struct Flags {
    int throttle, steer, firePrimary, fireSecondary;
    bool operator==(const Flags&) const = default;
};

inline Flags flagsOf(const ShipController& controller) {
    return {controller.throttle, controller.steer, controller.firePrimary, controller.fireSecondary};
}

inline std::ostream& operator<<(std::ostream& out, const Flags& flags) {
    return out << "throttle " << flags.throttle << " steer " << flags.steer << " primary "
               << flags.firePrimary << " secondary " << flags.fireSecondary;
}
