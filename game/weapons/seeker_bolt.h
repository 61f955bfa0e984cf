#pragma once

#include <memory>

#include "game/weapons/bolt.h"

// A homing bolt: every 0.33 seconds it picks the nearest ship of the other side within
// 500 pixels and turns toward it at a fixed rate, without easing, so it may overshoot
// by a step and turn back. It keeps its target, even a dead one, until the next search.
class SeekerBolt : public Bolt {
public:
    SeekerBolt() : Bolt(6000) {}
    // As LaserBolt::Create; also keeps the speed to rebuild the velocity after a turn.
    // Its first update searches for a target.
    static std::shared_ptr<SeekerBolt> Create(int x, int y, float angle, int speed, float life, float damage,
                                              int team, World* world);

    // Searches when the retarget timer has run out, turns toward the target, then
    // moves and ages like any projectile.
    void Update() override;

    int speed = 0;               // pixels per second
    int turnRate = 130;          // degrees per second
    Ship* target = nullptr;      // not owned; the mission keeps its ships alive
    float retargetTimer = 0.0f;  // seconds to the next search

private:
    void searchTarget();
    void turnTowardTarget();
};
