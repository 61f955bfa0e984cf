#include "game/weapons/beam.h"

#include <cmath>

#include "game/weapons/segment_hit.h"
#include "game/weapons/ship_sides.h"
#include "game/weapons/weapon.h"
#include "game/world/effects.h"
#include "game/world/math_util.h"
#include "game/world/world.h"
#include "platform/draw.h"
#include "platform/truncate.h"

namespace {

// A beam never stops at an enemy whose centre is this far away, squared (317 pixels),
// even when its segment touches the enemy's edge.
constexpr int32_t farthestTargetSquared = 99999;

}  // namespace

int beamSegmentHits(const Ship& owner, float direction, int range, const Ship& ship) {
    const double endX = owner.x + double{MathUtil::Cos(direction)} * range;
    const double endY = owner.y + double{MathUtil::Sin(direction)} * range;
    return segmentHitsCircle(ship, truncToInt(owner.x), truncToInt(owner.y), truncToInt(endX),
                             truncToInt(endY));
}

void workBeam(const Weapon& weapon, float direction, int& length,
              const std::function<int(const Ship&)>& hits) {
    const Ship& owner = *weapon.owner;
    Ship* target = nullptr;
    int32_t targetSquared = farthestTargetSquared;
    for (Ship* ship : weapon.world->ships) {
        if (!opposingSides(owner, *ship)) continue;
        const int32_t squared = MathUtil::DistanceSquared(truncToInt(ship->x), truncToInt(ship->y),
                                                          truncToInt(owner.x), truncToInt(owner.y));
        if (squared < targetSquared && hits(*ship) == 1) {
            target = ship;
            targetSquared = squared;
        }
    }
    if (!target) return;
    length = truncToInt(std::sqrt(static_cast<double>(targetSquared)));
    // The flash at the target points back at the shooter.
    const double flashX = owner.x + double{MathUtil::Cos(direction)} * length;
    const double flashY = owner.y + double{MathUtil::Sin(direction)} * length;
    burstEffect(*weapon.world, "laser_fire", truncToInt(flashX), truncToInt(flashY),
                truncToInt(direction + 180.0));
    target->TakeDamage(static_cast<float>(double{frameTime} * weapon.damage));
}

void playBeamSound(const Weapon& weapon, const std::string& sound, float volume) {
    playSoundEffect(*weapon.world, sound, truncToInt(weapon.owner->x), truncToInt(weapon.owner->y), volume);
}

void setStrandLook(float direction, float jitter, int red, int green, int blue) {
    SetAlpha(Rnd(0.5f, 1.0f));
    SetLineWidth(Rnd(1.0f, 5.0f));
    const float turn = Rnd(-jitter, jitter);
    SetRotation(static_cast<float>(double{direction} + turn));
    // A channel already at 255 draws 255 + 0 or 1, which the colour clamps back to 255.
    const int flickerRed = red + Rand(1, 255 - red);
    const int flickerGreen = green + Rand(1, 255 - green);
    const int flickerBlue = blue + Rand(1, 255 - blue);
    SetColor(flickerRed, flickerGreen, flickerBlue);
}

void drawStrandLine(float startX, float startY, int length) {
    const int wobble = Rand(-2, 2);
    // The platform turns the line about its first point by the rotation set.
    DrawLine(startX, startY, static_cast<float>(double{startX} + length + wobble), startY);
}
