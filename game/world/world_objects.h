#pragma once

#include "game/world/ship.h"
#include "game/world/ship_controller.h"

// What the world needs of the entities of a mission. The world holds them in lists that
// do not own them (the mission keeps everything it makes alive until it ends), calls
// their per-frame operations in its fixed order, and reads the few fields below.

class Projectile {
public:
    virtual ~Projectile() = default;
    virtual void Update() = 0;
    virtual void Draw(int offsetX, int offsetY) = 0;
    // Called for every ship of another team; the projectile decides whether it can still hit.
    virtual void Collide(Ship& ship) = 0;

    int team = 0;
    int dead = 0;  // 1: the world drops it at the end of the frame's projectile pass
};

class Blast {
public:
    virtual ~Blast() = default;
    // May take the blast out of its world's blast list.
    virtual void Update() = 0;
    virtual void Affect(Ship& ship) = 0;

    int team = 0;
};
