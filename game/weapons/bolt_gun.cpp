/*
 * Gatling guns that fire bolts. setUp copies a gun's settings. Fire fires a shot for each reload
 * period the cooldown has fallen behind. Each shot goes through FireShot to shoot, which flashes
 * the muzzle, launches a spread bolt with the gun's look and plays the fire sound at most once per
 * repeat. AlternatingBoltGun moves the muzzle to the other side for each shot.
 */
#include "game/weapons/bolt_gun.h"

#include "game/frame_time.h"
#include "game/weapons/bolt.h"
#include "game/world/effects.h"
#include "game/world/math_util.h"
#include "game/world/ship.h"
#include "game/world/ship_controller.h"
#include "game/world/world.h"
#include "platform/random.h"
#include "platform/truncate.h"

namespace {

// Every gun's bolts spark with this effect when they hit.
const std::string hitSparks = "gatling_laser_hit";
const std::string muzzleFlash = "gatling_laser_fire";
// The flash goes this far ahead along the aim, before the spread is added.
constexpr double flashAhead = 8.0;  // pixels ahead of the muzzle
constexpr int gunRange = 400;

}  // namespace

void BoltGun::setUp(Ship* ship, World* in, const Settings& settings) {
    owner = ship;
    world = in;
    damage = settings.damage;
    // The range field is always 400. GetRange reports how far a bolt actually flies instead.
    range = gunRange;
    reloadTime = settings.reloadTime;
    name = settings.name;
    spread = settings.spread;
    boltSpeed = settings.boltSpeed;
    boltLife = settings.boltLife;
    boltLength = settings.boltLength;
    boltWidth = settings.boltWidth;
    red = settings.red;
    green = settings.green;
    blue = settings.blue;
}

void BoltGun::Update() {
    // The sound timer runs down even while the gun is idle, so the first shot after a quiet spell
    // is heard at once.
    soundTimer = static_cast<float>(double{soundTimer} - frameTime);
    Weapon::Update();
}

double BoltGun::reach() const {
    const double ownerSpeed = owner ? owner->speed : 0.0f;
    // An owner speed of 100, a bolt speed of 500 and a life of 0.8 seconds give 480 pixels.
    return (ownerSpeed + boltSpeed) * boltLife;
}

int BoltGun::GetRange() const { return truncToInt(reach()); }

void BoltGun::Fire() {
    if (owner && owner->controller && world) {
        // A cooldown of -0.05 with a reload time of 0.02 fires at -0.05, -0.03 and -0.01, three
        // shots, and leaves 0.01.
        while (coolDown <= 0) {
            reloadStep();
            coolDown = static_cast<float>(double{coolDown} + reloadTime);
        }
    }
    // This call runs whether or not the gun fired.
    releaseDeadOwner();
}

void BoltGun::reloadStep() { FireShot(); }

// This needs both the owner and its controller to be set.
int BoltGun::ownerTeam() const { return owner->controller->team; }

void BoltGun::shoot(float muzzleOffsetX, float muzzleOffsetY, float direction) {
    const double x = owner->x, y = owner->y;
    burstEffect(*world, muzzleFlash, truncToInt(x + muzzleOffsetX + flashAhead * MathUtil::Cos(direction)),
                truncToInt(y + muzzleOffsetY + flashAhead * MathUtil::Sin(direction)), truncToInt(direction));
    // The spread is a uniform turn within plus or minus spread degrees. The bolt speed adds the
    // owner's speed as a plain number, whatever the direction.
    const float deviation = Rnd(static_cast<float>(-spread), static_cast<float>(spread));
    std::shared_ptr<Bolt> bolt = createBolt(truncToInt(x + muzzleOffsetX), truncToInt(y + muzzleOffsetY),
                                            static_cast<float>(double{direction} + deviation),
                                            truncToInt(double{owner->speed} + boltSpeed));
    // This replaces the default look that make gives the bolt, with full alpha and a hit effect
    // other than "nothing", so a hit sparks.
    bolt->SetLook(red, green, blue, boltLength, boltWidth, 1.0f, hitSparks);
    // Several shots in one catch-up loop share one sound, because the first shot resets the timer.
    if (!(soundTimer > 0)) {
        playSoundEffect(*world, fireSound, truncToInt(x), truncToInt(y), soundVolume);
        soundTimer = soundRepeat;
    }
    // The world owns the bolt, and its projectile list holds the pointer.
    world->projectiles.push_back(world->keep(std::move(bolt)));
}

void AlternatingBoltGun::FireShot() {
    // Flipping the sign moves the muzzle across the ship on each shot.
    side = -side;
    const float heading = owner->heading;
    // This is the heading turned 90 degrees, so the offset lies across the direction of fire.
    const auto across = static_cast<float>(double{heading} + 90);
    shoot(static_cast<float>(double{MathUtil::Cos(across)} * lateralOffset * side),
          static_cast<float>(double{MathUtil::Sin(across)} * lateralOffset * side), heading);
}
