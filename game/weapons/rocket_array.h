#pragma once

#include <memory>
#include <string>

#include "game/weapons/weapon.h"

// A rocket launcher with a small magazine. It loads one rocket per reload time, keeps
// loading while full (a full magazine stays full), launches at most one rocket per
// salvo delay from alternating sides of the ship, and reports the rockets it holds as
// its charges. The reload time is the time to load one rocket.
class RocketArray : public Weapon {
public:
    // A "Flak Rocket Array": two rockets, one loaded every 7 seconds, 0.2 seconds apart.
    static std::shared_ptr<RocketArray> Create(Ship* ship, World* world);

    // Runs the sound, reload and salvo timers.
    void Update() override;
    // How far a rocket flies in its life at the owner's speed plus its own.
    int GetRange() const override;
    int GetCharges() const override;
    float FiringArc() const override;
    // Launches one rocket when one is loaded and the salvo delay has passed. A launch
    // that leaves rockets in the magazine starts the reload afresh; the last one does not.
    void Fire() override;

    // One rocket from the next side, with this launcher's blast, trail and (unless left
    // empty) explosion effect and sound, into the world's projectile list.
    void FireShot();

    int spread = 2;           // degrees either way a rocket may stray
    int rocketSpeed = 350;    // pixels per second, added to the owner's speed
    float rocketLife = 1.0f;  // seconds
    int lateralOffset = 15;   // pixels from the centre line to the launch rail
    int side = 1;             // +1 or -1, the side of the last launch
    float soundVolume = 0.05f;
    float soundTimer = 0.5f;  // seconds until the launch sound may play again
    float soundRepeat = 0.0f;
    int arcFactor = 1;
    float salvoTimer = 0.0f;  // seconds until the next launch may leave
    float salvoDelay = 0.2f;  // the least time between two launches
    int loaded = 2;           // rockets ready
    int capacity = 2;
    int proximityRadius = 40;  // pixels beyond a ship's edge at which a rocket explodes
    int blastDamage = 9;
    int blastForce = 300000;
    int blastRadius = 200;
    std::string trailEffect = "missile_trail";
    std::string explosionEffect;  // empty: the rocket keeps its own
    std::string launchSound = "rocket_launch";
    std::string explosionSound;  // empty: the rocket keeps its own
};
