#include "game/weapons/weapon_factory.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "game/weapons/mine_suicide.h"
#include "game/weapons/radar_dish.h"
#include "game/weapons/raking_laser.h"
#include "game/weapons/raking_laser_array.h"
#include "game/weapons/rocket_array.h"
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
    WeaponRow{"Heavy Raking Laser", heavyRakingLaser},
    WeaponRow{"Raking Laser Array", asCreated<RakingLaserArray>},
    WeaponRow{"Raking Laser", asCreated<RakingLaser>},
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
