#include "game/world/escort_order.h"

#include <cmath>

#include "game/frame_time.h"
#include "game/world/ai_controls.h"
#include "game/world/math_util.h"
#include "game/world/ship.h"
#include "game/world/ship_choice.h"
#include "game/world/steering.h"
#include "platform/random.h"
#include "platform/truncate.h"

namespace {

const std::string inFlight = "inflight";
const std::string holdingPosition = "holding position";

// Closing speed over the escortee's, per pixel of distance to the formation point, and
// the extra speed on top, so that an escort that fell behind catches up.
constexpr float catchUpPerPixel = 0.2f;
constexpr int catchUpSpeed = 30;
// How closely speed and heading must match before the escort coasts in formation.
constexpr float speedMatch = 0.1f;
constexpr float headingMatch = 0.2f;

}  // namespace

std::shared_ptr<EscortOrder> EscortOrder::Create(AIControls& controller) {
    auto order = createFor<EscortOrder>(controller);
    order->PickEscortee();
    return order;
}

void EscortOrder::Update() { Follow(); }

void EscortOrder::PickEscortee() {
    Ship* picked = ShipChoice::Random(controller->escortList);
    if (!picked) return;
    escortee = picked;
    const int distance = Rand(nearestOffset, farthestOffset);
    const int clockwise = Rand(15, 90);
    const int reversed = Rand(0, 1);
    const float angle =
        static_cast<float>(truncToInt(double{escortee->heading} + clockwise + 180.0 * reversed));
    offsetX = truncToInt(double{MathUtil::Cos(angle)} * distance);
    offsetY = truncToInt(double{MathUtil::Sin(angle)} * distance);
}

void EscortOrder::Follow() {
    if (!escortee || !(escortee->health > 0)) startOver();
    if (!escortee) return;
    if (state == holdingPosition) {
        holdTimer = static_cast<float>(double{holdTimer} - frameTime);
        if (holdTimer < 0) startOver();
    }
    if (state == inFlight && controller->ship) flyInFormation(*controller->ship);
}

void EscortOrder::startOver() {
    state = inFlight;
    holdTimer = static_cast<float>(Rand(truncToInt(shortestHold), truncToInt(longestHold)));
    arrived = 0;
    PickEscortee();
}

void EscortOrder::flyInFormation(Ship& ship) {
    const int pointX = truncToInt(double{escortee->x} + offsetX);
    const int pointY = truncToInt(double{escortee->y} + offsetY);
    const int32_t distanceSquared =
        MathUtil::DistanceSquared(truncToInt(ship.x), truncToInt(ship.y), pointX, pointY);
    if (distanceSquared < arrivalRadius * arrivalRadius) arrived = 1;
    if (arrived == 1) {
        Steering::SetSpeed(*controller, truncToInt(escortee->speed));
        Steering::TurnTo(*controller, escortee->heading);
        // The escortee's own heading is never wrapped, while TurnTo has just wrapped the
        // escort's: compare like with like, or an escortee that has turned past 360
        // would never be matched.
        const double headingGap = double{ship.heading} - MathUtil::WrapAngle(escortee->heading);
        if (std::fabs(double{ship.speed} - escortee->speed) < speedMatch &&
            std::fabs(headingGap) < headingMatch)
            state = holdingPosition;
        return;
    }
    Steering::TurnToPoint(*controller, pointX, pointY);
    const double distance = std::sqrt(static_cast<double>(distanceSquared));
    Steering::SetSpeed(*controller,
                       truncToInt(double{escortee->speed} + distance * catchUpPerPixel + catchUpSpeed));
}
