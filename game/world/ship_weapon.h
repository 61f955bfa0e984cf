#pragma once

class Ship;

// What a ship and its pilots ask of a weapon it carries; the weapons themselves (and the
// plain Weapon a ship gets for a name nobody knows) live above the world. The ship
// updates every weapon once a frame, fires the ones in its two slots when its
// controller asks, and draws them after its hull; the AI reads range and firing arc,
// the heads-up display the charges.
class ShipWeapon {
public:
    virtual ~ShipWeapon() = default;

    virtual void Update() = 0;
    // Pixels within which the AI takes a target to be in reach.
    virtual int GetRange() const = 0;
    // What the heads-up display shows as the weapon's charges.
    virtual int GetCharges() const = 0;
    // Degrees either side of the heading within which the AI fires at a target.
    virtual float FiringArc() const = 0;
    virtual void Fire() = 0;
    // Draws at the weapon's world position plus the camera offset.
    virtual void Draw(int offsetX, int offsetY) = 0;

    // The ship that carries it, set as it is mounted; not owned.
    Ship* owner = nullptr;
};
