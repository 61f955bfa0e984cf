/*
 * Moves AI controls toward a target speed or heading. SetSpeed sets the throttle flag until the
 * remaining gap is smaller than one frame's acceleration, then writes the speed directly. The
 * turning functions first wrap the ship's heading into 0..360. steerToward then picks a steer
 * direction or, close to the goal, halves the turn rate in place of steering.
 */
#include "game/world/steering.h"

#include <cmath>

#include "game/frame_time.h"
#include "game/world/ai_controls.h"
#include "game/world/math_util.h"
#include "game/world/ship.h"
#include "game/world/ship_info.h"
#include "platform/truncate.h"

namespace {

// The turn eases out once half of the current turn rate would carry the ship past the
// wanted heading within this frame.
constexpr float easeFactor = 0.5f;

// Steers a ship whose heading is already wrapped toward a wrapped heading.
void steerToward(AIControls& controller, Ship& ship, float wanted) {
    if (ship.heading == wanted) return;
    // Heading 350 and wanted 10 give a difference of 340, which is over 180, so the ship steers
    // right (+1) through 0.
    const double difference = double{ship.heading} - wanted;
    // With a turn rate of 90 and a frame of 0.1 s the easing distance is 4.5 degrees, so a 3
    // degree gap halves the rate to 45 and sets no steer flag.
    if (std::fabs(double{ship.turnRate} * easeFactor * frameTime) > std::fabs(difference)) {
        ship.turnRate = static_cast<float>(double{ship.turnRate} * easeFactor);
        return;
    }
    // Past 180 degrees the shorter way crosses 0; at exactly 180 it does not.
    if (difference > 180)
        controller.steer = 1;
    else if (-difference > 180)
        controller.steer = -1;
    else
        controller.steer = difference > 0 ? -1 : 1;
}

double directionTo(const Ship& ship, int x, int y) { return MathUtil::Direction(ship.x, ship.y, x, y); }

}  // namespace

void Steering::SetSpeed(AIControls& controller, int wanted) {
    Ship* ship = controller.ship;
    if (!ship || !ship->type) return;
    // With acceleration 50 and a frame of 0.02 s the step is 1, so a speed of 100.5 aimed at 100
    // snaps instead of throttling.
    const double step = static_cast<double>(ship->type->acceleration) * frameTime;
    if (ship->speed > wanted) {
        if (ship->speed - step >= wanted) {
            controller.throttle = -1;
            return;
        }
        // After the snap the speed equals wanted, so the next branch does nothing.
        ship->speed = static_cast<float>(wanted);
    }
    if (ship->speed < wanted) {
        if (ship->speed + step <= wanted)
            controller.throttle = 1;
        else
            ship->speed = static_cast<float>(wanted);
    }
}

void Steering::TurnTo(AIControls& controller, float wanted) {
    Ship* ship = controller.ship;
    if (!ship) return;
    ship->heading = MathUtil::WrapAngle(ship->heading);
    steerToward(controller, *ship, MathUtil::WrapAngle(wanted));
}

void Steering::TurnToPoint(AIControls& controller, int x, int y) {
    if (!controller.ship) return;
    TurnTo(controller, static_cast<float>(truncToInt(directionTo(*controller.ship, x, y))));
}

void Steering::TurnAwayFrom(AIControls& controller, int x, int y) {
    Ship* ship = controller.ship;
    if (!ship) return;
    // Wrapped here because steerToward expects a wrapped heading and this path does not pass
    // through TurnTo.
    ship->heading = MathUtil::WrapAngle(ship->heading);
    // Adding 180 to the direction gives the opposite heading; for example, a point at direction 90
    // gives 270 once wrapped.
    const float opposite = static_cast<float>(directionTo(*ship, x, y) + 180.0);
    steerToward(controller, *ship, static_cast<float>(truncToInt(MathUtil::WrapAngle(opposite))));
}
