#pragma once

#include <memory>

#include "game/world/ai_order.h"

// "fly-to": head for the controller's fly-to point at full throttle. It never stops by
// itself; retiring escorts fly on until the mission removes them.
class FlyToOrder : public Order {
public:
    static std::shared_ptr<FlyToOrder> Create(AIControls& controller);
    void Update() override;
};
