#pragma once

#include <memory>

#include "game/weapons/bolt_gun.h"

// Pulsar bolts in volleys: per reload step one bolt when single, two when twin or
// quad, and two more from twice the lateral offset when quad.
class GatlingPulsar : public AlternatingBoltGun {
public:
    // Damage 3, reload 0.5 s, bolts of 700 px/s living 0.5 s, quad and twin volleys
    // from 8 and 16 px either side.
    static std::shared_ptr<GatlingPulsar> Create(Ship* ship, World* world);

    // Seven tenths of how far a bolt flies.
    int GetRange() const override;
    // 3 degrees.
    float FiringArc() const override;

    int quad = 0;    // 1: four bolts per step
    int twin = 0;    // 1: two bolts per step
    int single = 0;  // 1: one bolt per step (on top of the others)

protected:
    void reloadStep() override;
    std::shared_ptr<Bolt> createBolt(int x, int y, float angle, int speed) const override;
};
