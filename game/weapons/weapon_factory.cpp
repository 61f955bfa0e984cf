#include "game/weapons/weapon_factory.h"

#include <algorithm>
#include <array>
#include <string_view>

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

namespace {

using Maker = std::shared_ptr<Weapon> (*)(Ship* ship, World* world);

// One weapon name: the class that makes it and the values the name changes afterwards.
struct WeaponRow {
    std::string_view name;
    Maker make;
};

// A name that takes the class's own values.
template <typename WeaponClass>
std::shared_ptr<Weapon> asCreated(Ship* ship, World* world) {
    return WeaponClass::Create(ship, world);
}

std::shared_ptr<Weapon> heavyRakingLaser(Ship* ship, World* world) {
    auto laser = RakingLaser::Create(ship, world);
    laser->range = 300;
    laser->red = 200;
    laser->green = 200;
    laser->blue = 0;
    return laser;
}

std::shared_ptr<Weapon> pirateGatling(Ship* ship, World* world) {
    auto gun = GatlingLaser::Create(ship, world);
    gun->red = 0;
    gun->green = 0;
    gun->blue = 0;
    gun->boltSpeed = 2000;
    gun->boltLife = 0.2f;
    gun->boltLength = 20;
    gun->boltWidth = 2.0f;
    gun->spread = 3;
    gun->reloadTime = 0.12f;
    gun->damage = 1.5f;
    return gun;
}

std::shared_ptr<Weapon> singlePulsar(Ship* ship, World* world) {
    auto gun = GatlingPulsar::Create(ship, world);
    gun->quad = 0;
    gun->twin = 0;
    gun->single = 1;
    gun->damage = 2.0f;
    gun->lateralOffset = 0;
    gun->reloadTime = 0.05f;
    gun->spread = 4;
    gun->boltSpeed = 1000;
    gun->boltLife = 0.4f;
    return gun;
}

std::shared_ptr<Weapon> uberPulsars(Ship* ship, World* world) {
    auto gun = GatlingPulsar::Create(ship, world);
    gun->quad = 0;
    gun->twin = 1;
    gun->reloadTime = 0.05f;
    gun->boltSpeed = 700;
    gun->boltLife = 0.75f;
    gun->damage = 1.8f;
    gun->spread = 20;
    return gun;
}

std::shared_ptr<Weapon> superGatlingLaserTurret(Ship* ship, World* world) {
    auto gun = GatlingLaserTurret::Create(ship, world);
    gun->boltLife = 1.0f;
    gun->reloadTime = 0.25f;
    gun->boltSpeed = 500;
    gun->boltLength = 20;
    gun->boltWidth = 2.0f;
    return gun;
}

std::shared_ptr<Weapon> superGatlingLaser(Ship* ship, World* world) {
    auto gun = GatlingLaser::Create(ship, world);
    gun->boltLength = 5;
    gun->boltSpeed = 750;
    gun->boltLife = 2.5f;
    gun->red = 200;
    gun->green = 255;
    gun->reloadTime = 0.05f;
    gun->lateralOffset = 2;
    gun->spread = 5;
    gun->damage = 0.8f;
    gun->fireSound = "super_gatling_laser";
    gun->soundRepeat = 0.25f;
    gun->soundVolume = 0.15f;
    gun->arcBonus = 20;
    return gun;
}

std::shared_ptr<Weapon> sniperLaser(Ship* ship, World* world) {
    auto gun = GatlingLaser::Create(ship, world);
    gun->boltLength = 70;
    gun->boltSpeed = 1500;
    gun->boltLife = 2.5f;
    gun->boltWidth = 3.0f;
    gun->red = 200;
    gun->green = 255;
    gun->reloadTime = 10.0f;
    gun->lateralOffset = 0;
    gun->spread = 0;
    gun->damage = 14.0f;
    gun->fireSound = "sniper_laser";
    gun->soundVolume = 0.8f;
    return gun;
}

std::shared_ptr<Weapon> javelinRocketArray(Ship* ship, World* world) {
    auto launcher = RocketArray::Create(ship, world);
    launcher->capacity = 12;
    launcher->reloadTime = 0.5f;
    launcher->loaded = launcher->capacity;
    launcher->damage = 1.0f;
    launcher->explosionEffect = "firebomb";
    launcher->launchSound = "RocketFire";
    launcher->explosionSound = "RocketExplode";
    launcher->salvoDelay = 0.1f;
    launcher->rocketSpeed = 300;
    launcher->arcFactor = 4;
    launcher->rocketLife = 3.5f;
    launcher->spread = 4;
    launcher->proximityRadius = 30;
    launcher->blastDamage = 1;
    launcher->blastForce = 10000;
    launcher->blastRadius = 60;
    launcher->trailEffect = "white_smoke_puff";
    return launcher;
}

std::shared_ptr<Weapon> superFlakRocketArray(Ship* ship, World* world) {
    auto launcher = RocketArray::Create(ship, world);
    launcher->capacity = 12;
    launcher->reloadTime = 1.5f;
    launcher->loaded = 12;
    return launcher;
}

// A dish mounted `distance` pixels ahead of the ship's centre (behind when negative).
template <int distance>
std::shared_ptr<Weapon> radarDish(Ship* ship, World*) {
    return RadarDish::Create(ship, distance, 0);
}

// The names are compared in this order, exactly; the first match makes the weapon.
const std::array weaponRows = {
    WeaponRow{"Gatling Laser", asCreated<GatlingLaser>},
    WeaponRow{"Heavy Raking Laser", heavyRakingLaser},
    WeaponRow{"Seeking Gatling Laser", asCreated<SeekingGatlingLaser>},
    WeaponRow{"Pirate Gatling", pirateGatling},
    WeaponRow{"Gatling Pulsar", asCreated<GatlingPulsar>},
    WeaponRow{"Single Pulsar", singlePulsar},
    WeaponRow{"Uber Pulsars", uberPulsars},
    WeaponRow{"Gatling Laser Turret", asCreated<GatlingLaserTurret>},
    WeaponRow{"Super Gatling Laser Turret", superGatlingLaserTurret},
    WeaponRow{"Raking Laser Array", asCreated<RakingLaserArray>},
    WeaponRow{"Raking Laser", asCreated<RakingLaser>},
    WeaponRow{"Super Gatling Laser", superGatlingLaser},
    WeaponRow{"Sniper Laser", sniperLaser},
    WeaponRow{"Javelin Rocket Array", javelinRocketArray},
    WeaponRow{"Flak Rocket Array", asCreated<RocketArray>},
    WeaponRow{"Super Flak Rocket Array", superFlakRocketArray},
    WeaponRow{"Forward Radar", radarDish<62>},
    WeaponRow{"Rear Radar", radarDish<-55>},
    WeaponRow{"Radar", radarDish<0>},
    WeaponRow{"Mine Suicide", asCreated<MineSuicide>},
};

}  // namespace

std::shared_ptr<Weapon> WeaponFactory::CreateWeapon(const std::string& name, Ship* ship, World* world) {
    const auto row = std::find_if(weaponRows.begin(), weaponRows.end(),
                                  [&name](const WeaponRow& candidate) { return candidate.name == name; });
    if (row == weaponRows.end()) return std::make_shared<Weapon>();
    return row->make(ship, world);
}
