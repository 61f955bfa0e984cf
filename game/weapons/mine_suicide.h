#pragma once

#include <memory>

#include "game/weapons/weapon.h"

// A self-destruct charge. When a ship of the other side comes within its trigger
// distance (its range, measured to that ship's edge), it destroys its own ship and sets
// off a blast of its damage there. It never fires; its range is the trigger distance.
class MineSuicide : public Weapon {
public:
    // Trigger distance 90, damage 50.
    static std::shared_ptr<MineSuicide> Create(Ship* ship, World* world);

    // Sets the charge off at the first enemy in list order that is close enough, and
    // looks no further.
    void Update() override;
    // A faint flickering disc of the trigger distance round the ship.
    void Draw(int offsetX, int offsetY) override;

    // Once: the owner takes more than its health, and a blast of the owner's side,
    // radius 99 (the trigger distance x 1.1), force 8000000, the weapon's damage and
    // 0.1 seconds joins the world. A spent charge only lets go of its dead owner.
    void Detonate();

    int detonated = 0;  // 1 once spent
};
