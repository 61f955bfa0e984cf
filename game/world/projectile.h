#pragma once

#include "game/world/reach_box.h"

class Ship;
class World;

// A shot in flight: the bolts and the rocket derive from it. Every frame the world
// moves each projectile, offers it every ship of the other side, drops the dead ones
// and draws the rest at the camera offset.
class Projectile {
public:
    virtual ~Projectile() = default;

    // Moves by the velocity and ages by the frame time; a projectile whose life has
    // fallen below 0 is dead (exactly 0 is still alive).
    virtual void Update();
    // Screen position = world position + offset. The plain projectile shows nothing.
    virtual void Draw(int offsetX, int offsetY);
    // Called for every ship of another side; the projectile decides whether it can
    // still hit. The plain projectile hits nothing.
    virtual void Collide(Ship& ship);
    // Where in this frame's collision pass the projectile can touch a ship: the world
    // offers it only ships whose bounding squares overlap this box. The plain
    // projectile claims everything, so the world offers it every ship.
    virtual ReachBox reach();

    World* world = nullptr;  // back reference, not owned
    int team = 0;            // the side that fired it
    int dead = 0;            // 1: the world drops it at the end of the frame's projectile pass
    float x = 0.0f, y = 0.0f;
    float velocityX = 0.0f, velocityY = 0.0f;  // pixels per second
    float life = 0.0f;                         // seconds left
    float damage = 0.0f;

protected:
    // What every projectile's Create sets: position, velocity (speed along the
    // angle), life, damage, side and world.
    void launch(int atX, int atY, float angle, int speed, float lifeSeconds, float harm, int side, World* in);
    // The move and ageing of Update; true when the life ran out in this call.
    bool moveAndAge();
};
