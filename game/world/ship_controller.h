#pragma once

#include <list>

class Ship;

// Drives one ship: once a frame it decides on control flags and applies them through
// the ship's steering, throttle and fire operations. Each frame's flags start from 0,
// so a flag acts in the frame that set it only. The controller's team is its ship's
// side, which weapons, projectiles, blasts and the AI compare.
class ShipController {
public:
    virtual ~ShipController() = default;

    // Applies the flags to a living ship; a missing or dead ship is left alone.
    virtual void Update();
    // Clears the four control flags; retired stays.
    void ResetControls();

    std::list<Ship*>* ships = nullptr;  // the world's ship list, set by World::AddShip
    Ship* ship = nullptr;               // back reference, not owned
    int team = 0;                       // 0 the player, convoy and escorts; 1 the raiders
    int throttle = 0;                   // +1 accelerate, -1 decelerate
    int steer = 0;                      // -1 left, +1 right
    int firePrimary = 0;                // 1: fire that slot this frame
    int fireSecondary = 0;
    int retired = 0;  // 1: the world drops the controller at its next pass
};
