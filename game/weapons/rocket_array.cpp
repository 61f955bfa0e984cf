/*
 * Runs a magazine-fed rocket launcher. Update ticks the sound, reload and salvo timers each frame,
 * and Fire spends one loaded rocket when the salvo timer allows. FireShot places that rocket on
 * the rail of the next side and hands it to the world. Update and Fire share the reload timer and
 * the magazine count, so a launch that leaves rockets behind restarts the reload.
 */
#include "game/weapons/rocket_array.h"

#include <algorithm>

#include "game/frame_time.h"
#include "game/weapons/rocket.h"
#include "game/weapons/ship_sides.h"
#include "game/world/effects.h"
#include "game/world/math_util.h"
#include "game/world/world.h"
#include "platform/random.h"
#include "platform/truncate.h"

namespace {

// The launch flash sits this far ahead of the rail.
constexpr int flashAhead = 8;

float lessTime(float seconds) { return static_cast<float>(double{seconds} - frameTime); }

}  // namespace

std::shared_ptr<RocketArray> RocketArray::Create(Ship* ship, World* world) {
    auto launcher = std::make_shared<RocketArray>();
    launcher->owner = ship;
    launcher->world = world;
    launcher->damage = 3.0f;
    launcher->range = 400;
    launcher->reloadTime = 7.0f;
    launcher->name = "Flak Rocket Array";
    return launcher;
}

void RocketArray::Update() {
    soundTimer = lessTime(soundTimer);
    coolDown = lessTime(coolDown);
    // Loading carries on while the magazine is full: at capacity 2 with 2 loaded, min(3, 2) keeps
    // 2, and the timer still restarts.
    if (coolDown <= 0) {
        coolDown = reloadTime;
        loaded = std::min(loaded + 1, capacity);
    }
    salvoTimer = lessTime(salvoTimer);
}

int RocketArray::GetRange() const {
    const double ownerSpeed = owner ? owner->speed : 0.0f;
    // For the default Flak array on a ship moving at 100 px/s, this is (100 + 350) × 1.0 = 450
    // pixels.
    return truncToInt((ownerSpeed + rocketSpeed) * rocketLife);
}

int RocketArray::GetCharges() const { return loaded; }

// The default spread of 2 and factor of 1 give 12 degrees; the Javelin's 4 and 4 give 26.
float RocketArray::FiringArc() const { return static_cast<float>(spread * arcFactor + 10); }

void RocketArray::Fire() {
    if (loaded > 0 && salvoTimer <= 0 && owner) {
        FireShot();
        --loaded;
        salvoTimer = salvoDelay;
        if (loaded > 0) coolDown = reloadTime;
    }
    releaseDeadOwner();
}

void RocketArray::FireShot() {
    const float heading = owner->heading;
    // Side starts at +1, so the first launch comes from -1, and the sides alternate after that.
    side = -side;
    const auto railDirection = static_cast<float>(double{heading} + 90);
    // The rail lies at a right angle to the heading, lateralOffset pixels out on the side just
    // chosen.
    const auto offsetX = static_cast<float>(double{MathUtil::Cos(railDirection)} * lateralOffset * side);
    const auto offsetY = static_cast<float>(double{MathUtil::Sin(railDirection)} * lateralOffset * side);
    const double railX = double{owner->x} + offsetX;
    const double railY = double{owner->y} + offsetY;
    burstEffect(*world, "rocket_launch", truncToInt(railX + double{MathUtil::Cos(heading)} * flashAhead),
                truncToInt(railY + double{MathUtil::Sin(heading)} * flashAhead), truncToInt(heading));

    const float stray = Rnd(static_cast<float>(-spread), static_cast<float>(spread));
    const auto rocket = Rocket::Create(
        truncToInt(railX), truncToInt(railY), static_cast<float>(double{heading} + stray),
        truncToInt(double{owner->speed} + rocketSpeed), rocketLife, damage, teamOf(*owner), world);
    rocket->SetBlast(proximityRadius, blastForce, blastDamage, blastRadius);
    rocket->trailEffect = trailEffect;
    if (!explosionEffect.empty()) rocket->explosionEffect = explosionEffect;
    if (!explosionSound.empty()) rocket->explosionSound = explosionSound;

    // With soundRepeat at 0, every launch after the first half second plays the sound. The
    // starting value of 0.5 mutes any launch before then, because Update only counts it down.
    if (!(soundTimer > 0)) {
        playSoundEffect(*world, launchSound, truncToInt(owner->x), truncToInt(owner->y), soundVolume);
        soundTimer = soundRepeat;
    }
    world->projectiles.push_back(world->keep(rocket));
}
