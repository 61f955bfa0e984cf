#pragma once

#include <memory>
#include <string>

#include "game/world/projectile.h"

// A rocket flies straight, lays a trail of particles and explodes near a ship of the
// other side or where its life runs out. It harms only through the blast of its
// explosion; its own damage field is kept but deals nothing. "nothing" in any of the
// four names switches that effect, sprite, trail or sound off.
class Rocket : public Projectile {
public:
    // A rocket with the sprite "flak_rocket" in white, no trail, the explosion
    // "shrapnel_explosion" with the sound "flak_explosion", and a blast of radius 200,
    // force 300000 and damage 9 set off within 40 pixels of a ship's edge. It enters
    // no list; the caller appends it to the world's projectile list.
    static std::shared_ptr<Rocket> Create(int x, int y, float angle, int speed, float life, float damage,
                                          int team, World* world);

    // Bursts the trail behind it (not while the frame time is 0), then moves and ages;
    // a rocket whose life has run out explodes where it is.
    void Update() override;
    // Its sprite turned along its flight, or a 30 x 8 oval in its colour without one.
    void Draw(int offsetX, int offsetY) override;
    // Explodes, once, when the ship's edge is within the proximity radius.
    void Collide(Ship& ship) override;
    // The square its proximity radius reaches; nowhere once dead.
    ReachBox reach() override;

    void SetEffects(const std::string& explosion, const std::string& trail, const std::string& spriteName,
                    const std::string& explosionSoundName, int redLevel, int greenLevel, int blueLevel);
    void SetBlast(int proximity, int force, int blastHarm, int radius);
    // The explosion effect, a blast of the rocket's side at its position lasting 0.25
    // seconds, and the explosion sound.
    void Explode();

    int red = 0, green = 0, blue = 0;  // the sprite's or oval's colour
    float angle = 0.0f;                // degrees, the direction of flight
    int proximityRadius = 0;           // pixels beyond a ship's radius
    int blastForce = 0;
    int blastDamage = 0;
    int blastRadius = 0;
    std::string explosionEffect = "nothing";  // particle effect
    std::string sprite = "nothing";           // image in weaponGraphics
    std::string trailEffect = "nothing";      // particle effect
    std::string explosionSound = "nothing";   // sound in soundEffects
};
