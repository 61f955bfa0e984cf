/*
 * A ship's flight, damage, weapons and drawing. Controllers call the turn and speed methods, which
 * move turnRate and speed within the type's limits. Update then moves the ship along its heading,
 * adds the decaying push that Push builds, updates the weapons and shows damage effects. Update
 * does nothing once health is 0 or less. Draw also regenerates health, and most methods do nothing
 * without a type.
 */
#include "game/world/ship.h"

#include <cmath>

#include "assets/graphic_pile.h"
#include "game/asset_piles.h"
#include "game/frame_time.h"
#include "game/world/effects.h"
#include "game/world/math_util.h"
#include "game/world/ship_info.h"
#include "game/world/ship_weapon.h"
#include "platform/draw.h"
#include "platform/random.h"
#include "platform/truncate.h"

namespace {

// A push component slower than this stops.
constexpr float driftCutOff = 3.0f;
// Health regained per second of drawn mission time.
constexpr float regeneration = 0.51f;
// The engine glow flickers by up to this much alpha.
constexpr float engineFlicker = 0.1f;
// The death sound plays this loud, through the same channels as the weapons.
constexpr float deathVolume = 0.1f;

float damped(float value, float damping) {
    return static_cast<float>(value * Ship::dampingFactor(damping, frameTime));
}

float cutBelow(float value, float limit) { return std::fabs(value) < limit ? 0.0f : value; }

// value + rise, stopped at the ceiling; nothing stops it on the other side.
float raisedTo(float value, double rise, double ceiling) {
    const double raised = value + rise;
    return static_cast<float>(raised > ceiling ? ceiling : raised);
}

// value - drop, stopped at the floor; nothing stops it on the other side.
float loweredTo(float value, double drop, double floor) {
    const double lowered = value - drop;
    return static_cast<float>(lowered < floor ? floor : lowered);
}

}  // namespace

// A null type gives no ship; a new ship starts at full health and the type's lowest speed.
std::shared_ptr<Ship> Ship::Create(int x, int y, std::shared_ptr<shipinfo> type, WorldEffects* world) {
    if (!type) return nullptr;
    auto ship = std::make_shared<Ship>();
    ship->world = world;
    ship->type = std::move(type);
    ship->x = static_cast<float>(x);
    ship->y = static_cast<float>(y);
    ship->health = static_cast<float>(ship->type->maxHealth);
    ship->speed = static_cast<float>(ship->type->minSpeed);
    return ship;
}

void Ship::Update() {
    // A ship whose health is 0 or less, or NaN, neither moves, fires nor smokes.
    if (!(health > 0)) return;
    Move();
    Drift();
    UpdateWeapons();
    DamageEffects();
}

void Ship::DamageEffects() {
    if (!type) return;
    const double heavy = type->heavyDamageThreshold;
    // Light damage shows from heavyDamageThreshold up to damageThreshold, and the heavy effect
    // below that: with 30 and 60, health 45 shows the light effect and 20 the heavy one.
    if (heavy <= health && health < static_cast<double>(type->damageThreshold)) burst(type->damageEffect);
    if (health < heavy) burst(type->heavyDamageEffect);
}

void Ship::TakeDamage(float amount) {
    // Because a dead ship returns here, the death burst and sound play only on the hit that takes
    // health from above 0 to 0 or below.
    if (!(health > 0)) return;
    health = static_cast<float>(double{health} - amount);
    if (health > 0 || !type) return;
    burst(type->deathEffect);
    playSoundEffect(*world, type->deathSound, truncToInt(x), truncToInt(y), deathVolume);
}

void Ship::FirePrimary() {
    if (primaryWeapon) primaryWeapon->Fire();
}

void Ship::FireSecondary() {
    if (secondaryWeapon) secondaryWeapon->Fire();
}

void Ship::AddWeapon(std::shared_ptr<ShipWeapon> weapon) {
    if (!weapon) return;
    // The first two weapons added become primary and secondary; later ones are only updated and
    // drawn, and weapons keeps the owning pointers.
    weapon->owner = this;
    if (!primaryWeapon)
        primaryWeapon = weapon.get();
    else if (!secondaryWeapon)
        secondaryWeapon = weapon.get();
    weapons.push_back(std::move(weapon));
}

void Ship::UpdateWeapons() {
    for (const auto& weapon : weapons) weapon->Update();
}

void Ship::DrawWeapons(int offsetX, int offsetY) {
    for (const auto& weapon : weapons) weapon->Draw(offsetX, offsetY);
}

void Ship::Move() {
    // The ship moves along the old heading before the turn rate changes it: heading 90 at speed
    // 100 over 0.02 s moves it 2 pixels down the screen.
    x = static_cast<float>(x + double{MathUtil::Cos(heading)} * speed * frameTime);
    y = static_cast<float>(y + double{MathUtil::Sin(heading)} * speed * frameTime);
    heading = static_cast<float>(heading + double{turnRate} * frameTime);
    // Not clamped: a long enough frame flips an idle turn rate's sign, which the frame
    // clock's longest frame stays short of.
    if (turning == 0) turnRate = damped(turnRate, Ship::turnDamping);
    // This is cleared on every move, so the turn rate decays unless TurnLeft or TurnRight is
    // called again before the next Update.
    turning = 0;
}

void Ship::Drift() {
    if (pushX == 0 && pushY == 0) return;
    x = static_cast<float>(x + double{pushX} * frameTime);
    y = static_cast<float>(y + double{pushY} * frameTime);
    // Each push component decays on its own and snaps to 0 below 3 pixels per second, so a push
    // ends rather than shrinking forever.
    pushX = cutBelow(damped(pushX, Ship::driftDamping), driftCutOff);
    pushY = cutBelow(damped(pushY, Ship::driftDamping), driftCutOff);
}

void Ship::Push(int angle, float force, float step) {
    if (!type || type->mass == 0) return;
    // A step of -1 means this frame's time: force 500 on mass 50 over 0.02 s adds 0.2 pixels per
    // second along the angle.
    const double seconds = step == -1 ? frameTime : step;
    const double change = seconds * force / type->mass;
    pushX = static_cast<float>(pushX + MathUtil::Cos(static_cast<float>(angle)) * change);
    pushY = static_cast<float>(pushY + MathUtil::Sin(static_cast<float>(angle)) * change);
}

void Ship::Draw(int offsetX, int offsetY) {
    if (!(health > 0) || !type) return;
    regenerate();
    SetRotation(heading);
    const auto screenX = static_cast<float>(double{x} + offsetX);
    const auto screenY = static_cast<float>(double{y} + offsetY);
    if (type->hasEngineImage) drawEngineGlow(screenX, screenY);
    SetAlpha(1.0f);
    SetBlend(BlendMode::Alpha);
    SetColor(type->tintRed, type->tintGreen, type->tintBlue);
    DrawImage(*shipGraphics->Get(type->graphic), screenX, screenY, 0);
    DrawWeapons(offsetX, offsetY);
}

void Ship::TurnLeft() {
    if (!type) return;
    turnRate = loweredTo(turnRate, static_cast<double>(type->turnAcceleration) * frameTime,
                         -static_cast<double>(type->maxTurnRate));
    turning = -1;
}

void Ship::TurnRight() {
    if (!type) return;
    turnRate = raisedTo(turnRate, static_cast<double>(type->turnAcceleration) * frameTime, type->maxTurnRate);
    turning = 1;
}

void Ship::Accelerate() {
    if (type) speed = raisedTo(speed, static_cast<double>(type->acceleration) * frameTime, type->maxSpeed);
}

void Ship::Decelerate() {
    if (type) speed = loweredTo(speed, static_cast<double>(type->acceleration) * frameTime, type->minSpeed);
}

void Ship::burst(const std::string& effect) const {
    burstEffect(*world, effect, truncToInt(x), truncToInt(y), truncToInt(heading));
}

// The ceiling also pulls a health above maxHealth back down to it.
void Ship::regenerate() { health = raisedTo(health, double{regeneration} * frameTime, type->maxHealth); }

void Ship::drawEngineGlow(float screenX, float screenY) const {
    // A type whose top speed is its lowest has no range to brighten over: its glow
    // stays at the idle level instead of becoming NaN.
    const double speedRange = static_cast<double>(type->maxSpeed) - type->minSpeed;
    // Throttle runs from 0 at the lowest speed to 1 at the top: with speeds from 100 to 300, a
    // speed of 200 gives 0.5.
    const double throttle = speedRange == 0 ? 0.0 : (double{speed} - type->minSpeed) / speedRange;
    const float flicker = Rnd(0.0f, engineFlicker);
    SetColor(255, 255, 255);
    SetBlend(BlendMode::Light);
    // Alpha is the throttle minus engineFlicker plus a Rnd draw from 0 to engineFlicker, so a
    // throttle of 0.5 draws between 0.4 and 0.5.
    SetAlpha(static_cast<float>(throttle - double{engineFlicker} + flicker));
    DrawImage(*shipGraphics->Get(type->graphic + "_engine"), screenX, screenY, 0);
}
