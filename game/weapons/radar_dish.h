#pragma once

#include <memory>

#include "game/weapons/weapon.h"

// A radar dish turning on its mount. It never fires and has no world; it only draws the
// weapon image "radar" at its mount point, in whatever colour, alpha and blend mode the
// drawing before it left.
class RadarDish : public Weapon {
public:
    // A dish `mountDistance` pixels from the ship's centre (negative: behind) in the
    // direction `mountAngle` degrees from the heading, starting at a random angle.
    static std::shared_ptr<RadarDish> Create(Ship* ship, int mountDistance, int mountAngle);

    // Turns the dish by its turn speed; the angle is never wrapped.
    void Update() override;
    void Draw(int offsetX, int offsetY) override;

    float dishAngle = 0.0f;  // degrees, relative to the heading
    int turnSpeed = 10;      // degrees per second
    int mountAngle = 0;      // degrees, relative to the heading
    int mountDistance = 0;   // pixels from the ship's centre
};
