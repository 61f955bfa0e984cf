#pragma once

#include <string>

#include "game/world/ship_weapon.h"

class World;

// Everything a ship carries as a weapon derives from this. The plain class is what a
// ship gets for a weapon name nobody knows: it never fires and draws nothing.
class Weapon : public ShipWeapon {
public:
    // Counts the cool-down down while it is above 0, so a weapon that is not fired
    // rests at most one frame's time below 0 and never stores up shots.
    void Update() override;
    // The range below; no charges; half a degree either side.
    int GetRange() const override;
    int GetCharges() const override;
    float FiringArc() const override;
    // Takes a shot when the cool-down has fallen below 0: the cool-down starts again
    // from the reload time, and a dead owner is let go.
    void Fire() override;
    // Draws at the weapon's world position plus the camera offset; the plain weapon
    // has nothing to show.
    void Draw(int offsetX, int offsetY) override;

    // Back reference, not owned. A plain weapon from the factory has no world.
    World* world = nullptr;
    float damage = 0.0f;
    int range = 0;            // pixels
    float reloadTime = 0.0f;  // seconds
    float coolDown = 0.0f;    // seconds until the weapon may fire again
    std::string name;

protected:
    // Drops the owner once its health is not above 0, so a weapon never keeps a dead
    // ship; the firing weapons end every Fire with it.
    void releaseDeadOwner();
};
