/*
 * Bolts fired by the gatling guns: how they draw, which pixels they sweep in a frame, and what a
 * hit does. reach and Collide both read the path from path(), which is reworked only when the
 * position, angle, velocity, frame time or length changes. A hit sets dead, so the bolt ignores
 * every later ship offered to it.
 */
#include "game/weapons/bolt.h"

#include <algorithm>

#include "game/frame_time.h"
#include "game/weapons/bearing.h"
#include "game/weapons/blast.h"
#include "game/weapons/segment_hit.h"
#include "game/world/effects.h"
#include "game/world/math_util.h"
#include "game/world/ship.h"
#include "game/world/world.h"
#include "platform/draw.h"
#include "platform/truncate.h"

namespace {

// Whatever effect a bolt names, a hit sparks with this one; "nothing" alone turns it off.
const std::string hitSparks = "gatling_laser_hit";
// The hit blast has these settings and zero damage, so it only pushes.
constexpr float hitBlastRadius = 50.0f;
constexpr float hitBlastSeconds = 0.25f;
constexpr float impactVolume = 0.06f;

}  // namespace

void Bolt::SetLook(int redLevel, int greenLevel, int blueLevel, int lengthPixels, float lineWidth,
                   float alphaLevel, const std::string& hitEffectName) {
    red = redLevel;
    green = greenLevel;
    blue = blueLevel;
    length = lengthPixels;
    width = lineWidth;
    alpha = alphaLevel;
    hitEffect = hitEffectName;
}

void Bolt::Draw(int offsetX, int offsetY) {
    // All draw state is set on each draw, because every drawer shares it.
    SetBlend(BlendMode::Alpha);
    SetAlpha(alpha);
    SetColor(red, green, blue);
    SetLineWidth(width);
    SetRotation(angle);
    const auto screenX = static_cast<float>(double{x} + offsetX);
    const auto screenY = static_cast<float>(double{y} + offsetY);
    // The line is drawn flat from the position, and the rotation set above turns it about that
    // first point.
    DrawLine(screenX, screenY, static_cast<float>(double{x} + length + offsetX), screenY);
}

const Bolt::Path& Bolt::path() {
    const PathInputs inputs{x, y, angle, velocityX, velocityY, frameTime, length};
    if (pathKnown_ && inputs == pathInputs_) return path_;
    // The tail runs back the length along the angle, then one frame of velocity further. For
    // example, at x 100, angle 0, length 15, velocity 600 and frame time 0.02, the tail is at 100
    // - 15 - 12 = 73.
    const double tailX = double{x} - double{MathUtil::Cos(angle)} * length - double{velocityX} * frameTime;
    const double tailY = double{y} - double{MathUtil::Sin(angle)} * length - double{velocityY} * frameTime;
    path_ = {truncToInt(x), truncToInt(y), truncToInt(tailX), truncToInt(tailY)};
    pathInputs_ = inputs;
    pathKnown_ = true;
    return path_;
}

ReachBox Bolt::reach() {
    if (dead) return ReachBox::nowhere();
    const Path& line = path();
    // Ordering each pair keeps the box valid whichever way the bolt flies.
    const auto [left, right] = std::minmax(line.headX, line.tailX);
    const auto [top, bottom] = std::minmax(line.headY, line.tailY);
    return {static_cast<double>(left), static_cast<double>(top), static_cast<double>(right),
            static_cast<double>(bottom)};
}

void Bolt::Collide(Ship& ship) {
    if (dead) return;
    const Path& line = path();
    if (!segmentHitsCircle(ship, line.headX, line.headY, line.tailX, line.tailY)) return;
    const int headX = line.headX, headY = line.headY;
    ship.TakeDamage(damage);
    if (hitEffect != "nothing")
        burstEffect(*world, hitSparks, headX, headY, truncToInt(bearingDegrees(x, y, ship.x, ship.y)));
    // The blast starts at the bolt's exact position with the bolt's team, and its force is set by
    // the bolt kind.
    Blast::SetOff(world, team, x, y, hitBlastRadius, static_cast<float>(hitForce_), 0.0f, hitBlastSeconds);
    playSoundEffect(*world, "impact_1", headX, headY, impactVolume);
    // The bolt is marked dead only after the hit effects, which use the values read above.
    dead = 1;
}

std::shared_ptr<LaserBolt> LaserBolt::Create(int x, int y, float angle, int speed, float life, float damage,
                                             int team, World* world) {
    // The hit-blast force, 6000, comes from the LaserBolt constructor.
    return make<LaserBolt>(x, y, angle, speed, life, damage, team, world);
}
