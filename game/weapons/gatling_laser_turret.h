#pragma once

#include <memory>

#include "game/weapons/bolt_gun.h"

// Orange laser bolts from the ship's centre at the first ship of the other side in
// range, in the world's list order (not the nearest). Without a target an AI's turret
// holds its fire and the player's fires along the heading.
class GatlingLaserTurret : public BoltGun {
public:
    GatlingLaserTurret() { soundTimer = 0.0f; }
    // Damage 1.5, reload 0.1 s, bolts of 400 px/s living 0.3 s, 15 degrees of spread.
    static std::shared_ptr<GatlingLaserTurret> Create(Ship* ship, World* world);

    // 180 degrees: it turns to its target itself.
    float FiringArc() const override;
    void FireShot() override;

protected:
    std::shared_ptr<Bolt> createBolt(int x, int y, float angle, int speed) const override;

private:
    // Sets aim to the whole-degree direction of the first enemy closer than the
    // range; false, and aim untouched, when there is none.
    bool findAim(int& aim) const;
};
