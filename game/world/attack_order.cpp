#include "game/world/attack_order.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/frame_time.h"
#include "game/world/ai_controls.h"
#include "game/world/math_util.h"
#include "game/world/ship.h"
#include "game/world/ship_weapon.h"
#include "game/world/steering.h"
#include "platform/random.h"
#include "platform/truncate.h"

namespace {

// Inside this distance the attacker breaks away; beyond it, it comes round again.
constexpr int32_t breakAwayDistance = 200;
// A target counts as in reach within this share of a weapon's range.
constexpr float rangeFactor = 0.8f;
constexpr float shortestBurst = 1.0f, longestBurst = 2.0f;
constexpr float shortestPause = 0.0f, longestPause = 1.0f;

// Whether a target at that squared distance is within reach of the weapon; a missing
// weapon reaches nothing. The squared range is an integer, saturated like distances.
bool inReach(const ShipWeapon* weapon, int32_t distanceSquared) {
    if (!weapon) return false;
    const int64_t range = weapon->GetRange();
    const int64_t rangeSquared = std::min<int64_t>(range * range, std::numeric_limits<int32_t>::max());
    return distanceSquared <= static_cast<double>(rangeSquared) * rangeFactor * rangeFactor;
}

float lessBy(float value, double amount) { return static_cast<float>(value - amount); }

}  // namespace

std::shared_ptr<AttackOrder> AttackOrder::Create(AIControls& controller) {
    return createFor<AttackOrder>(controller);
}

void AttackOrder::Update() {
    Ship* target = controller->target;
    if (!target || !(target->health > 0)) {
        controller->target = nullptr;
        return;
    }
    Ship* ship = controller->ship;
    if (!ship) return;
    const int targetX = truncToInt(target->x);
    const int targetY = truncToInt(target->y);
    const int32_t distanceSquared =
        MathUtil::DistanceSquared(truncToInt(ship->x), truncToInt(ship->y), targetX, targetY);
    const float bearing =
        MathUtil::WrapAngle(static_cast<float>(MathUtil::Direction(ship->x, ship->y, target->x, target->y)));
    ship->heading = MathUtil::WrapAngle(ship->heading);
    const bool primaryInReach = inReach(ship->primaryWeapon, distanceSquared);
    const bool secondaryInReach = inReach(ship->secondaryWeapon, distanceSquared);
    aim(ship->primaryWeapon, bearing, ship->heading, primaryInReach, primaryBurstTimer, primaryPauseTimer,
        controller->firePrimary);
    aim(ship->secondaryWeapon, bearing, ship->heading, secondaryInReach, secondaryBurstTimer,
        secondaryPauseTimer, controller->fireSecondary);

    constexpr int32_t breakAwaySquared = breakAwayDistance * breakAwayDistance;
    if (phase == 1) {
        Steering::TurnToPoint(*controller, targetX, targetY);
        controller->throttle = primaryInReach ? -1 : 1;
        if (distanceSquared <= breakAwaySquared) phase = 2;
    }
    // Also in the frame that just switched: the break-away starts at once.
    if (phase == 2) {
        Steering::TurnAwayFrom(*controller, targetX, targetY);
        controller->throttle = 1;
        if (distanceSquared >= breakAwaySquared) phase = 1;
    }
}

bool AttackOrder::burstOn(float& burstTimer, float& pauseTimer) {
    if (!(pauseTimer > 0)) {
        burstTimer = lessBy(burstTimer, frameTime);
        if (!(burstTimer > 0)) pauseTimer = Rnd(shortestPause, longestPause);
    }
    if (!(pauseTimer < 0)) {
        pauseTimer = lessBy(pauseTimer, frameTime);
        if (!(pauseTimer > 0)) burstTimer = Rnd(shortestBurst, longestBurst);
    }
    return burstTimer > 0;
}

void AttackOrder::aim(const ShipWeapon* weapon, double bearing, double heading, bool reaches,
                      float& burstTimer, float& pauseTimer, int& fire) {
    // A plain difference: a target just across 0 degrees counts as far off the nose.
    if (!weapon || std::fabs(bearing - heading) > weapon->FiringArc()) return;
    if (burstOn(burstTimer, pauseTimer) && reaches) fire = 1;
}
