#pragma once

#include <memory>

#include "game/weapons/bolt_gun.h"

// Red homing bolts from alternating sides of the ship.
class SeekingGatlingLaser : public AlternatingBoltGun {
public:
    // Damage 1, reload 0.2 s, bolts of 600 px/s living 2 s, from the centre line.
    static std::shared_ptr<SeekingGatlingLaser> Create(Ship* ship, World* world);

    // 30 degrees: the bolts find their own way.
    float FiringArc() const override;

protected:
    std::shared_ptr<Bolt> createBolt(int x, int y, float angle, int speed) const override;
};
