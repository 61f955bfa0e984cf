#pragma once

#include <memory>
#include <string>

#include "game/world/ai_order.h"

// A new order of the kind the name stands for ("attack", "convoy", "escort",
// "fly-to"), running for the controller; null for any other name, which leaves the
// controller's running order in place.
std::shared_ptr<Order> CreateNamedOrder(const std::string& name, AIControls& controller);
