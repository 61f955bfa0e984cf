#pragma once

#include <memory>

#include "game/weapons/bolt_gun.h"

// Yellow laser bolts from alternating sides of the ship, along its heading.
class GatlingLaser : public AlternatingBoltGun {
public:
    // Damage 3, reload 0.1 s, bolts of 1000 px/s living 0.4 s, 15 px either side.
    static std::shared_ptr<GatlingLaser> Create(Ship* ship, World* world);

    // spread + 3 + arc bonus.
    float FiringArc() const override;

    int arcBonus = 0;  // degrees added to the firing arc

protected:
    std::shared_ptr<Bolt> createBolt(int x, int y, float angle, int speed) const override;
};
