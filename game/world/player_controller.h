#pragma once

#include <memory>

#include "game/world/ship_controller.h"

// The player's hands on the ship: the six bound keys, read as held each frame.
class PlayerController : public ShipController {
public:
    // A controller of that ship and team; the ship's controller becomes the new one.
    static std::shared_ptr<PlayerController> Create(Ship* ship, int team);

    // Reads the held keys into the flags, then applies them. Of two opposed keys the
    // later test wins: decelerate over accelerate, right over left.
    void Update() override;
};
