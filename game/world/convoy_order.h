#pragma once

#include <memory>

#include "game/world/ai_order.h"

// "convoy": cruise at full throttle with both weapons on; the weapons themselves decide
// whether a shot leaves.
class ConvoyOrder : public Order {
public:
    static std::shared_ptr<ConvoyOrder> Create(AIControls& controller);
    void Update() override;
};
