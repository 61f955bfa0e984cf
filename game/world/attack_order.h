#pragma once

#include <memory>

#include "game/world/ai_order.h"

class ShipWeapon;

// "attack": dive at the controller's target, braking once it is within primary range,
// turn away at full throttle inside 200 px and come round again once 200 px off. Each
// weapon fires in bursts of 1 to 2 s with pauses of up to 1 s between them, counted only
// in frames in which it is aimed at the target. A dead or missing target is dropped and
// the order then idles until a pilot names another.
class AttackOrder : public Order {
public:
    static std::shared_ptr<AttackOrder> Create(AIControls& controller);
    void Update() override;

    float primaryBurstTimer = 1.0f;
    float secondaryBurstTimer = 1.0f;
    float primaryPauseTimer = 0.0f;
    float secondaryPauseTimer = 0.0f;
    int phase = 1;  // 1 approach, 2 break away

private:
    // Advances one aimed weapon's burst and pause timers; true while a burst is on.
    static bool burstOn(float& burstTimer, float& pauseTimer);
    // Sets the fire flag when the weapon is aimed, the target within reach and a burst on.
    static void aim(const ShipWeapon* weapon, double bearing, double heading, bool reaches, float& burstTimer,
                    float& pauseTimer, int& fire);
};
