#pragma once

#include <list>

// What the world needs of the entities of a mission. The world holds them in lists that
// do not own them (the mission keeps everything it makes alive until it ends), calls
// their per-frame operations in its fixed order, and reads the few fields below.

class ShipController;

class Ship {
public:
    virtual ~Ship() = default;
    virtual void Update() = 0;
    // Draws the ship at its position plus the camera offset.
    virtual void Draw(int offsetX, int offsetY) = 0;

    ShipController* controller = nullptr;  // every ship in the world's list has one
    float x = 0.0f, y = 0.0f;
    float health = 0.0f;  // alive while above 0
};

class ShipController {
public:
    virtual ~ShipController() = default;
    virtual void Update() = 0;

    std::list<Ship*>* ships = nullptr;  // the world's ship list, set by World::AddShip
    Ship* ship = nullptr;
    int team = 0;     // 0 the player, convoy and escorts; 1 the raiders
    int retired = 0;  // 1: the world drops the controller at its next pass
};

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
