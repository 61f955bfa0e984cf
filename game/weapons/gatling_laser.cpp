/*
 * Builds the gatling laser. Create fills in the shared bolt-gun settings, sets muzzles 15 pixels
 * either side and no arc bonus, and createBolt makes each shot a laser bolt carrying the gun's
 * bolt life, damage and owner's side.
 */
#include "game/weapons/gatling_laser.h"

#include "game/weapons/bolt.h"

std::shared_ptr<GatlingLaser> GatlingLaser::Create(Ship* ship, World* world) {
    auto gun = std::make_shared<GatlingLaser>();
    gun->setUp(ship, world,
               {.damage = 3.0f,
                .reloadTime = 0.1f,
                .name = "Gatling Laser",
                .spread = 1,
                .boltSpeed = 1000,
                .boltLife = 0.4f,
                .boltLength = 15,
                .boltWidth = 1.2f,
                .red = 255,
                .green = 255,
                .blue = 0});
    gun->arcBonus = 0;
    gun->lateralOffset = 15;
    return gun;
}

// With spread 1 and no bonus the arc is 1 + 3 + 0 = 4 degrees.
float GatlingLaser::FiringArc() const { return static_cast<float>(spread + 3 + arcBonus); }

std::shared_ptr<Bolt> GatlingLaser::createBolt(int x, int y, float angle, int speed) const {
    return LaserBolt::Create(x, y, angle, speed, boltLife, damage, ownerTeam(), world);
}
