#pragma once

#include <memory>

#include "game/world/reach_box.h"
#include "game/world/world_blast.h"

class Ship;
class World;

// A short-lived circle of force at a point of the world. While its time lasts it
// damages and pushes every ship of the other side within its radius, less toward its
// edge and less as its time runs out. The world updates each blast once a frame and
// then applies it to every ship of another side. While the frame time is 0 (a paused
// mission) a blast does nothing at all, so pausing cannot grind a ship down.
class Blast : public WorldBlast {
public:
    // Radius, force and damage are truncated toward zero; the time left starts at the
    // duration. It enters no list; the caller appends it (or uses SetOff).
    static std::shared_ptr<Blast> Create(World* world, int team, float x, float y, float radius, float force,
                                         float damage, float duration);
    // Create, then the world keeps the blast alive and appends it to its blast list:
    // what every maker of a blast does.
    static Blast* SetOff(World* world, int team, float x, float y, float radius, float force, float damage,
                         float duration);

    // Counts the time down; once it has run out the blast is done, and the update
    // after that takes it out of its world's blast list.
    void Update() override;
    // Damages the ship by u x damage and pushes it away from the centre by u x force
    // over the frame (or the blast's age, when that is shorter), where u falls from 1
    // at the centre of a fresh blast to 0 at the radius and as the time runs out. The
    // damage is not scaled by the frame time. A radius below 1 has no effect.
    void Affect(Ship& ship) override;
    // The square of its radius about its centre: the world offers Affect only ships
    // whose bounding squares overlap it. Nowhere for a radius below 1.
    ReachBox reach() const override;

    int done = 0;            // 1 once the time has run out
    World* world = nullptr;  // back reference, not owned
    int force = 0;           // push at full strength
    int damage = 0;          // damage per update at full strength
    float x = 0.0f, y = 0.0f;
    int radius = 0;         // pixels
    float duration = 0.0f;  // seconds
    float timeLeft = 0.0f;  // seconds
};
