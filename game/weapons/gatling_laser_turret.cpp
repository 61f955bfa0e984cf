/*
 * Builds the gatling laser turret, a bolt gun that aims each shot itself. FireShot asks findAim
 * for a bearing to an enemy in range. Without one, only a ship steered by a PlayerController still
 * shoots, along its own heading. Shots leave from the ship's centre, and createBolt makes them
 * laser bolts of the owner's side.
 */
#include "game/weapons/gatling_laser_turret.h"

#include <cstdint>

#include "game/weapons/bearing.h"
#include "game/weapons/bolt.h"
#include "game/world/math_util.h"
#include "game/world/player_controller.h"
#include "game/world/ship.h"
#include "game/world/world.h"
#include "platform/truncate.h"

std::shared_ptr<GatlingLaserTurret> GatlingLaserTurret::Create(Ship* ship, World* world) {
    auto gun = std::make_shared<GatlingLaserTurret>();
    gun->setUp(ship, world,
               {.damage = 1.5f,
                .reloadTime = 0.1f,
                .name = "Gatling Laser Turret",
                .spread = 15,
                .boltSpeed = 400,
                .boltLife = 0.3f,
                .boltLength = 10,
                .boltWidth = 4.0f,
                .red = 255,
                .green = 155,
                .blue = 0});
    return gun;
}

float GatlingLaserTurret::FiringArc() const { return 180.0f; }

void GatlingLaserTurret::FireShot() {
    // The aim starts as the heading, which is what a player's turret fires along when findAim
    // finds nothing.
    int aim = truncToInt(owner->heading);
    // A ship with no controller fails the cast as well, so it holds its fire like an AI ship.
    if (!findAim(aim) && !dynamic_cast<const PlayerController*>(owner->controller)) return;
    shoot(0.0f, 0.0f, static_cast<float>(aim));
}

bool GatlingLaserTurret::findAim(int& aim) const {
    // The range is squared in 64 bits. For example, an owner speed of 100 plus a bolt speed of
    // 400, times a life of 0.3 s, gives a range of 150 and a threshold of 22500.
    const int64_t reach = GetRange();
    const int ownX = truncToInt(owner->x), ownY = truncToInt(owner->y);
    for (const Ship* ship : world->ships) {
        // Ships without a controller have no side and are skipped. So are ships of the owner's
        // side, which includes the owner itself.
        if (!ship->controller || ship->controller->team == ownerTeam()) continue;
        // Positions are truncated to whole pixels. A ship exactly at the range counts as out of
        // reach.
        if (MathUtil::DistanceSquared(truncToInt(ship->x), truncToInt(ship->y), ownX, ownY) >= reach * reach)
            continue;
        aim = truncToInt(bearingDegrees(owner->x, owner->y, ship->x, ship->y));
        return true;
    }
    return false;
}

std::shared_ptr<Bolt> GatlingLaserTurret::createBolt(int x, int y, float angle, int speed) const {
    return LaserBolt::Create(x, y, angle, speed, boltLife, damage, ownerTeam(), world);
}
