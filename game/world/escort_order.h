#pragma once

#include <memory>
#include <string>

#include "game/world/ai_order.h"

class Ship;

// "escort": fly formation beside one ship of the controller's escort list. The order
// flies to a formation point fixed in world axes relative to the escortee, matches the
// escortee's speed and heading there, then coasts ("holding position") until the hold
// time runs out and it picks an escortee and a point afresh. The escortee's death
// forces a new pick at once.
class EscortOrder : public Order {
public:
    // A new order, already with an escortee and formation point when the list has a ship.
    static std::shared_ptr<EscortOrder> Create(AIControls& controller);
    void Update() override;
    void Follow();
    // A random ship of the escort list, and a formation point 70 to 140 px from it, 15 to
    // 90 degrees clockwise from its heading or from its reverse heading. A list without
    // ships changes nothing.
    void PickEscortee();

    Ship* escortee = nullptr;  // not owned
    float longestHold = 16.0f;
    float shortestHold = 7.0f;
    std::string state = "inflight";  // or "holding position"
    int offsetX = 0, offsetY = 0;    // formation point relative to the escortee
    int nearestOffset = 70;
    int farthestOffset = 140;
    int arrivalRadius = 100;
    float holdTimer = 0.0f;  // seconds left in "holding position"
    int arrived = 0;         // 1 once within the arrival radius, until the next pick

private:
    void startOver();
    void flyInFormation(Ship& ship);
};
