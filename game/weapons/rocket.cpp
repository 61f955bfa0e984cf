/*
 * Implements the rocket projectile. Create launches it, then fills in default effects and blast
 * values through SetEffects and SetBlast, which can be called again to restyle it. Each Update
 * bursts the trail and moves the rocket, exploding it when its life ends. Collide explodes it when
 * a ship's edge comes within the proximity radius, and reach bounds which ships are worth offering
 * to Collide. Only the blast from Explode does harm.
 */
#include "game/weapons/rocket.h"

#include <cstdint>

#include "assets/graphic_pile.h"
#include "game/asset_piles.h"
#include "game/frame_time.h"
#include "game/weapons/blast.h"
#include "game/world/effects.h"
#include "game/world/math_util.h"
#include "game/world/ship.h"
#include "game/world/ship_info.h"
#include "game/world/world.h"
#include "platform/draw.h"
#include "platform/truncate.h"

namespace {

const std::string nothing = "nothing";
constexpr float blastSeconds = 0.25f;
constexpr float explosionVolume = 0.1f;
// The oval drawn for a rocket without a sprite.
constexpr float ovalLength = 30.0f;
constexpr float ovalThickness = 8.0f;
constexpr int farthestProximity = 10000;
// The rocket's and the ship's positions can each lose almost a pixel to truncation, so together
// they may be nearly two pixels apart.
constexpr double truncationSlack = 2.0;

}  // namespace

std::shared_ptr<Rocket> Rocket::Create(int x, int y, float angle, int speed, float life, float damage,
                                       int team, World* world) {
    auto rocket = std::make_shared<Rocket>();
    rocket->launch(x, y, angle, speed, life, damage, team, world);
    rocket->angle = angle;
    rocket->SetEffects("shrapnel_explosion", nothing, "flak_rocket", "flak_explosion", 255, 255, 255);
    rocket->SetBlast(40, 300000, 9, 200);
    return rocket;
}

void Rocket::SetEffects(const std::string& explosion, const std::string& trail, const std::string& spriteName,
                        const std::string& explosionSoundName, int redLevel, int greenLevel, int blueLevel) {
    explosionEffect = explosion;
    trailEffect = trail;
    sprite = spriteName;
    explosionSound = explosionSoundName;
    red = redLevel;
    green = greenLevel;
    blue = blueLevel;
}

void Rocket::SetBlast(int proximity, int force, int blastHarm, int radius) {
    proximityRadius = proximity;
    blastForce = force;
    blastDamage = blastHarm;
    blastRadius = radius;
}

void Rocket::Update() {
    // Frames with no elapsed time add no particles, so the trail does not pile up in one spot.
    if (trailEffect != nothing && frameTime > 0)
        burstEffect(*world, trailEffect, truncToInt(x), truncToInt(y), truncToInt(angle));
    if (moveAndAge()) Explode();
}

void Rocket::Collide(Ship& ship) {
    // A dead rocket has already exploded. A ship without a type has no radius to measure to and is
    // ignored.
    if (dead || !ship.type) return;
    const int64_t reach = int64_t{proximityRadius} + ship.type->radius;
    const int64_t distanceSquared =
        MathUtil::DistanceSquared(truncToInt(ship.x), truncToInt(ship.y), truncToInt(x), truncToInt(y));
    // The boundary counts as a hit. With proximity 40 and a ship of radius 20, a distance of
    // exactly 60 px (3600 squared) explodes it.
    if (distanceSquared > reach * reach) return;
    // Marked dead before exploding, so a second ship tested in the same frame finds it spent, and
    // the blast happens once.
    dead = 1;
    Explode();
}

ReachBox Rocket::reach() {
    if (dead) return ReachBox::nowhere();
    // Beyond these the squared distances of Collide saturate or the radius turns the
    // test inside out; such a rocket is offered every ship.
    if (proximityRadius < 0 || proximityRadius > farthestProximity) return {};
    // Collide measures between truncated positions, up to a pixel off on each axis.
    return ReachBox::around(x, y, proximityRadius + truncationSlack);
}

void Rocket::Explode() {
    // Truncated once for the effect and the sound, while the blast gets the exact position.
    const int atX = truncToInt(x), atY = truncToInt(y);
    if (explosionEffect != nothing) burstEffect(*world, explosionEffect, atX, atY, truncToInt(angle));
    Blast::SetOff(world, team, x, y, static_cast<float>(blastRadius), static_cast<float>(blastForce),
                  static_cast<float>(blastDamage), blastSeconds);
    if (explosionSound != nothing) playSoundEffect(*world, explosionSound, atX, atY, explosionVolume);
}

void Rocket::Draw(int offsetX, int offsetY) {
    // Once Collide has marked it dead, nothing is drawn.
    if (dead) return;
    SetBlend(BlendMode::Alpha);
    SetAlpha(1.0f);
    SetColor(red, green, blue);
    SetRotation(angle);
    // The colour and rotation set above apply whether the sprite or the oval is drawn.
    if (sprite != nothing) {
        DrawImage(*weaponGraphics->Get(sprite), static_cast<float>(double{x} + offsetX),
                  static_cast<float>(double{y} + offsetY), 0);
        return;
    }
    // The 30 × 8 box starts 15 px left of and 4 px above the rocket's position, so the oval is
    // centred on it.
    DrawOval(static_cast<float>(double{x} - ovalLength / 2 + offsetX),
             static_cast<float>(double{y} - ovalThickness / 2 + offsetY), ovalLength, ovalThickness);
}
