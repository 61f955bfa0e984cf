#pragma once

#include <list>

#include "game/world/ship_controller.h"

// What an order sees of the AI controller that runs it: besides the ship's control
// flags, the goals that pilots and the mission set. The controller adds the order it
// runs and the switching between orders, which the orders themselves never touch, so
// they depend on these controls and not on the controller.
class AIControls : public ShipController {
public:
    float flyToX = 0.0f, flyToY = 0.0f;      // the goal of "fly-to"
    Ship* target = nullptr;                  // the ship to attack; not owned
    std::list<Ship*>* escortList = nullptr;  // the ships "escort" may protect; not owned
};
