#pragma once

#include <string>

class Ship;
class World;

// Everything a ship carries as a weapon derives from this. The plain class is what a
// ship gets for a weapon name nobody knows: it never fires and draws nothing. The
// ship updates every weapon once a frame, fires the ones in its two slots when its
// controller asks, and draws them after its hull; the AI reads range and firing arc,
// the heads-up display the charges.
class Weapon {
public:
    virtual ~Weapon() = default;

    // Counts the cool-down down while it is above 0, so a weapon that is not fired
    // rests at most one frame's time below 0 and never stores up shots.
    virtual void Update();
    // Pixels within which the AI takes a target to be in reach.
    virtual int GetRange() const;
    // What the heads-up display shows as the weapon's charges.
    virtual int GetCharges() const;
    // Degrees either side of the heading within which the AI fires at a target.
    virtual float FiringArc() const;
    // Takes a shot when the cool-down has fallen below 0: the cool-down starts again
    // from the reload time, and a dead owner is let go.
    virtual void Fire();
    // Draws at the weapon's world position plus the camera offset; the plain weapon
    // has nothing to show.
    virtual void Draw(int offsetX, int offsetY);

    // Back references; neither owns. A plain weapon from the factory has no world.
    World* world = nullptr;
    Ship* owner = nullptr;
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
