/*
 * Sets up the homing gatling. Create fills in the shared bolt-gun parameters, and createBolt makes
 * the base gun launch seeker bolts in place of plain ones.
 */
#include "game/weapons/seeking_gatling_laser.h"

#include "game/weapons/seeker_bolt.h"

std::shared_ptr<SeekingGatlingLaser> SeekingGatlingLaser::Create(Ship* ship, World* world) {
    auto gun = std::make_shared<SeekingGatlingLaser>();
    gun->setUp(ship, world,
               {.damage = 1.0f,
                .reloadTime = 0.2f,
                .name = "Gatling Laser",
                .spread = 1,
                .boltSpeed = 600,
                .boltLife = 2.0f,
                .boltLength = 14,
                .boltWidth = 5.0f,
                .red = 255,
                .green = 0,
                .blue = 0});
    // Assigned after setUp, so it replaces whatever side offset setUp leaves.
    gun->lateralOffset = 0;
    return gun;
}

float SeekingGatlingLaser::FiringArc() const { return 30.0f; }

std::shared_ptr<Bolt> SeekingGatlingLaser::createBolt(int x, int y, float angle, int speed) const {
    // Each bolt takes the gun's bolt life and damage and the owner's team.
    return SeekerBolt::Create(x, y, angle, speed, boltLife, damage, ownerTeam(), world);
}
