#pragma once

#include <memory>

#include "game/weapons/bolt.h"

// A straight bolt with a bright tail that fades as its life runs out; its hit pushes
// ten times harder than a laser bolt's.
class PulsarBolt : public Bolt {
public:
    PulsarBolt() : Bolt(60000) {}
    // As LaserBolt::Create; also keeps the life as the starting life.
    static std::shared_ptr<PulsarBolt> Create(int x, int y, float angle, int speed, float life, float damage,
                                              int team, World* world);

    // Eleven shrinking ovals of light over the 40 pixels behind the head, whatever the
    // look's length, width and alpha say. Takes the rotation and scale left by the
    // draw before it.
    void Draw(int offsetX, int offsetY) override;

    float startingLife = 0.0f;  // seconds
};
