/*
 * Steers a homing bolt. Each Update counts down the retarget timer, searches the world's ships
 * when the timer runs out, turns the heading toward the current target and then moves the bolt
 * like any other projectile. The target and the timer are the state shared between searching and
 * turning.
 */
#include "game/weapons/seeker_bolt.h"

#include <cstdint>

#include "game/frame_time.h"
#include "game/world/math_util.h"
#include "game/world/ship.h"
#include "game/world/ship_controller.h"
#include "game/world/world.h"
#include "platform/truncate.h"

namespace {

// Only ships closer than 500 pixels are sought: this is 500 squared.
constexpr int32_t searchRangeSquared = 250000;
constexpr float searchInterval = 0.33f;

}  // namespace

std::shared_ptr<SeekerBolt> SeekerBolt::Create(int x, int y, float angle, int speed, float life, float damage,
                                               int team, World* world) {
    auto bolt = make<SeekerBolt>(x, y, angle, speed, life, damage, team, world);
    bolt->speed = speed;
    return bolt;
}

void SeekerBolt::Update() {
    retargetTimer = static_cast<float>(double{retargetTimer} - frameTime);
    if (!(retargetTimer > 0)) {
        searchTarget();
        retargetTimer = searchInterval;
    }
    if (target) turnTowardTarget();
    moveAndAge();
}

void SeekerBolt::searchTarget() {
    target = nullptr;
    int32_t nearest = 0;
    for (Ship* ship : world->ships) {
        if (!ship->controller || ship->controller->team == team) continue;
        const int32_t distanceSquared =
            MathUtil::DistanceSquared(truncToInt(ship->x), truncToInt(ship->y), truncToInt(x), truncToInt(y));
        // The strict comparisons keep the earlier ship in the list when two are equally near, and
        // they leave a ship exactly 500 pixels away out of range.
        if (distanceSquared < searchRangeSquared && (!target || distanceSquared < nearest)) {
            target = ship;
            nearest = distanceSquared;
        }
    }
}

void SeekerBolt::turnTowardTarget() {
    const float wanted =
        MathUtil::WrapAngle(static_cast<float>(truncToInt(MathUtil::Direction(x, y, target->x, target->y))));
    angle = MathUtil::WrapAngle(angle);
    if (angle == wanted) return;
    int sign = 1;
    // Example: angle 350 and wanted 10 differ by 340, which is more than 180, so the bolt turns
    // upward through 360 rather than back down across 340 degrees.
    if (double{angle} - wanted > 180)
        sign = 1;
    else if (double{wanted} - angle > 180)
        sign = -1;
    else if (angle > wanted)
        sign = -1;
    // At 130 degrees a second and 1/60 s frames, each step is about 2.17 degrees.
    angle = static_cast<float>(angle + double{frameTime} * turnRate * sign);
    velocityX = static_cast<float>(double{MathUtil::Cos(angle)} * speed);
    velocityY = static_cast<float>(double{MathUtil::Sin(angle)} * speed);
}
