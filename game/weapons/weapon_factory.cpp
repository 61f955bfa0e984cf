/*
 * Maps weapon names to weapons. A fixed table pairs each name with a Maker, a function that calls
 * the weapon class's Create and then overwrites chosen fields through member pointers.
 * CreateWeapon looks a name up in that table, and CreateArmedShip uses it to mount a ship's
 * primary and secondary weapons. The table is built once, at static initialisation, and each call
 * of a Maker builds a fresh weapon.
 */
#include "game/weapons/weapon_factory.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "game/weapons/gatling_laser.h"
#include "game/weapons/gatling_laser_turret.h"
#include "game/weapons/gatling_pulsar.h"
#include "game/weapons/mine_suicide.h"
#include "game/weapons/radar_dish.h"
#include "game/weapons/raking_laser.h"
#include "game/weapons/raking_laser_array.h"
#include "game/weapons/rocket_array.h"
#include "game/weapons/seeking_gatling_laser.h"
#include "game/weapons/weapon.h"
#include "game/world/ship.h"
#include "game/world/ship_info.h"
#include "game/world/world.h"

namespace {

// A field of a weapon class, or of a class it derives from, and the value a weapon name
// gives it after Create. The value takes the field's own type, so a fraction meant for an
// integer field does not compile.
template <typename Owner, typename Value>
struct Setting {
    // The pointer's class may be a base of the weapon class, because a derived object accepts a
    // pointer to a member of its base.
    Value Owner::*field;
    Value value;
};

// type_identity_t keeps the second argument out of deduction, so the field alone fixes Value. This
// is why the fireSound entries can pass string literals: they convert to the field's std::string
// instead of deducing a conflicting type.
template <typename Owner, typename Value>
Setting<Owner, Value> set(Value Owner::*field, std::type_identity_t<Value> value) {
    return {field, std::move(value)};
}

using Maker = std::function<std::shared_ptr<Weapon>(Ship* ship, World* world)>;

// A weapon of the class, made by its Create, then given the settings in the order
// written. Create makes every random draw of a new weapon; the settings make none.
template <typename Kind, typename... Settings>
Maker made(Settings... settings) {
    // The settings are copied into the lambda, so every weapon made from one entry gets the same
    // values.
    return [settings...](Ship* ship, World* world) -> std::shared_ptr<Weapon> {
        // Create runs first with the class defaults. The fold below then assigns the settings left
        // to right, so if one entry names a field twice, the later value stays.
        std::shared_ptr<Kind> weapon = Kind::Create(ship, world);
        ((weapon.get()->*settings.field = settings.value), ...);
        return weapon;
    };
}

// A dish mounted `distance` pixels ahead of the ship's centre (behind when negative).
// A dish has no world.
Maker radarDish(int distance) {
    // The world argument is dropped, and here the last argument to Create is always 0.
    return [distance](Ship* ship, World*) -> std::shared_ptr<Weapon> {
        return RadarDish::Create(ship, distance, 0);
    };
}

// One table row: the exact name and the Maker that builds its weapon.
struct WeaponKind {
    std::string_view name;
    Maker make;
};

using Laser = GatlingLaser;
using Pulsar = GatlingPulsar;
using Turret = GatlingLaserTurret;
using Rockets = RocketArray;

// Every weapon name the ship types may use. The names are compared in this order,
// exactly; the first match makes the weapon.
const WeaponKind weaponKinds[] = {
    {"Gatling Laser", made<Laser>()},
    {"Heavy Raking Laser", made<RakingLaser>(set(&RakingLaser::range, 300), set(&RakingLaser::red, 200),
                                             set(&RakingLaser::green, 200), set(&RakingLaser::blue, 0))},
    {"Seeking Gatling Laser", made<SeekingGatlingLaser>()},
    {"Pirate Gatling",
     made<Laser>(set(&Laser::red, 0), set(&Laser::green, 0), set(&Laser::blue, 0),
                 set(&Laser::boltSpeed, 2000), set(&Laser::boltLife, 0.2f), set(&Laser::boltLength, 20),
                 set(&Laser::boltWidth, 2.0f), set(&Laser::spread, 3), set(&Laser::reloadTime, 0.12f),
                 set(&Laser::damage, 1.5f))},
    {"Gatling Pulsar", made<Pulsar>()},
    {"Single Pulsar",
     made<Pulsar>(set(&Pulsar::quad, 0), set(&Pulsar::twin, 0), set(&Pulsar::single, 1),
                  set(&Pulsar::damage, 2.0f), set(&Pulsar::lateralOffset, 0), set(&Pulsar::reloadTime, 0.05f),
                  set(&Pulsar::spread, 4), set(&Pulsar::boltSpeed, 1000), set(&Pulsar::boltLife, 0.4f))},
    {"Uber Pulsars",
     made<Pulsar>(set(&Pulsar::quad, 0), set(&Pulsar::twin, 1), set(&Pulsar::reloadTime, 0.05f),
                  set(&Pulsar::boltSpeed, 700), set(&Pulsar::boltLife, 0.75f), set(&Pulsar::damage, 1.8f),
                  set(&Pulsar::spread, 20))},
    {"Gatling Laser Turret", made<Turret>()},
    {"Super Gatling Laser Turret",
     made<Turret>(set(&Turret::boltLife, 1.0f), set(&Turret::reloadTime, 0.25f), set(&Turret::boltSpeed, 500),
                  set(&Turret::boltLength, 20), set(&Turret::boltWidth, 2.0f))},
    {"Raking Laser Array", made<RakingLaserArray>()},
    {"Raking Laser", made<RakingLaser>()},
    {"Super Gatling Laser",
     made<Laser>(set(&Laser::boltLength, 5), set(&Laser::boltSpeed, 750), set(&Laser::boltLife, 2.5f),
                 set(&Laser::red, 200), set(&Laser::green, 255), set(&Laser::reloadTime, 0.05f),
                 set(&Laser::lateralOffset, 2), set(&Laser::spread, 5), set(&Laser::damage, 0.8f),
                 set(&Laser::fireSound, "super_gatling_laser"), set(&Laser::soundRepeat, 0.25f),
                 set(&Laser::soundVolume, 0.15f), set(&Laser::arcBonus, 20))},
    {"Sniper Laser",
     made<Laser>(set(&Laser::boltLength, 70), set(&Laser::boltSpeed, 1500), set(&Laser::boltLife, 2.5f),
                 set(&Laser::boltWidth, 3.0f), set(&Laser::red, 200), set(&Laser::green, 255),
                 set(&Laser::reloadTime, 10.0f), set(&Laser::lateralOffset, 0), set(&Laser::spread, 0),
                 set(&Laser::damage, 14.0f), set(&Laser::fireSound, "sniper_laser"),
                 set(&Laser::soundVolume, 0.8f))},
    // The magazine is filled to the new capacity.
    {"Javelin Rocket Array",
     made<Rockets>(set(&Rockets::capacity, 12), set(&Rockets::reloadTime, 0.5f), set(&Rockets::loaded, 12),
                   set(&Rockets::damage, 1.0f), set(&Rockets::explosionEffect, "firebomb"),
                   set(&Rockets::launchSound, "RocketFire"), set(&Rockets::explosionSound, "RocketExplode"),
                   set(&Rockets::salvoDelay, 0.1f), set(&Rockets::rocketSpeed, 300),
                   set(&Rockets::arcFactor, 4), set(&Rockets::rocketLife, 3.5f), set(&Rockets::spread, 4),
                   set(&Rockets::proximityRadius, 30), set(&Rockets::blastDamage, 1),
                   set(&Rockets::blastForce, 10000), set(&Rockets::blastRadius, 60),
                   set(&Rockets::trailEffect, "white_smoke_puff"))},
    {"Flak Rocket Array", made<Rockets>()},
    {"Super Flak Rocket Array",
     made<Rockets>(set(&Rockets::capacity, 12), set(&Rockets::reloadTime, 1.5f), set(&Rockets::loaded, 12))},
    {"Forward Radar", radarDish(62)},
    {"Rear Radar", radarDish(-55)},
    {"Radar", radarDish(0)},
    {"Mine Suicide", made<MineSuicide>()},
};

}  // namespace

std::shared_ptr<Weapon> WeaponFactory::CreateWeapon(const std::string& name, Ship* ship, World* world) {
    // std::ranges::find projects each row to its name and compares it with ==, so matching is
    // exact and case-sensitive, and the first equal row wins.
    const auto kind = std::ranges::find(weaponKinds, name, &WeaponKind::name);
    // An unknown name gets a default-constructed Weapon; the ship and world passed in are not
    // attached to it.
    if (kind == std::ranges::end(weaponKinds)) return std::make_shared<Weapon>();
    // The row's Maker decides what happens to the ship and world; the radar dish Makers ignore the
    // world.
    return kind->make(ship, world);
}

std::shared_ptr<Ship> WeaponFactory::CreateArmedShip(int x, int y, std::shared_ptr<shipinfo> type,
                                                     World* world) {
    auto ship = Ship::Create(x, y, std::move(type), world);
    // Nothing is mounted when Ship::Create gives no ship.
    if (!ship) return nullptr;
    // The type was moved into Ship::Create, so the weapon names are read back through the ship.
    // Each Maker gets the raw ship pointer, while the caller gets the shared one.
    ship->AddWeapon(CreateWeapon(ship->type->primaryWeapon, ship.get(), world));
    ship->AddWeapon(CreateWeapon(ship->type->secondaryWeapon, ship.get(), world));
    return ship;
}
