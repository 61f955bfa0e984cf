#pragma once

#include <memory>
#include <string>

#include "game/weapons/weapon.h"

class Bolt;

// What the gatling guns share: they fire bolts in rapid succession, as many per Fire
// as it takes to bring the cool-down above 0, flash at the muzzle, and play their fire
// sound at most once per sound repeat. Their range is how far a bolt flies in its life
// with the owner's speed added. A gun whose owner has no side (no controller) or that
// has no world never fires.
class BoltGun : public Weapon {
public:
    // Counts the sound timer down without a lower bound, then the cool-down.
    void Update() override;
    // (owner's speed + bolt speed) x bolt life, truncated.
    int GetRange() const override;
    // While the cool-down is 0 or less: one reload step's shots, then the reload time
    // is added to the cool-down. Lets go of a dead owner on every call.
    void Fire() override;
    // One bolt; only the gun's own Fire calls it.
    virtual void FireShot() = 0;

    int spread = 0;          // degrees either side of the aim, drawn at random per bolt
    int boltSpeed = 0;       // pixels per second, the owner's speed added
    float boltLife = 0.0f;   // seconds
    int boltLength = 0;      // pixels
    float boltWidth = 0.0f;  // line width
    int red = 0, green = 0, blue = 0;
    std::string fireSound = "gatling_laser";  // in soundEffects
    float soundVolume = 0.05f;
    float soundTimer = 0.5f;   // seconds until the fire sound may play again
    float soundRepeat = 0.0f;  // seconds between two plays of the fire sound

protected:
    // The values every gun's Create sets besides owner and world.
    struct Settings {
        float damage;
        float reloadTime;
        const char* name;
        int spread;
        int boltSpeed;
        float boltLife;
        int boltLength;
        float boltWidth;
        int red, green, blue;
    };
    void setUp(Ship* ship, World* in, const Settings& settings);

    // The shots of one reload step: a single bolt unless a gun fires volleys.
    virtual void reloadStep();
    // A new bolt of the gun's kind with its life, damage, side and world.
    virtual std::shared_ptr<Bolt> createBolt(int x, int y, float angle, int speed) const = 0;
    // The flash 8 pixels ahead of the muzzle (the owner's position plus the offset),
    // a bolt from the muzzle along the direction give or take the spread, the fire
    // sound when its timer has run out, and the bolt into the world's projectile list.
    void shoot(float muzzleOffsetX, float muzzleOffsetY, float direction);
    // How far a bolt flies in its life, before truncation.
    double reach() const;
    // The side the gun fights for: its owner's controller's team.
    int ownerTeam() const;
};

// The guns whose bolts leave from alternating sides of the ship, a lateral offset from
// its centre line; a new gun fires its first bolt from the left.
class AlternatingBoltGun : public BoltGun {
public:
    void FireShot() override;

    int lateralOffset = 0;  // pixels between the centre line and the muzzle
    int side = 1;           // the side of the last shot: +1 right, -1 left
};
