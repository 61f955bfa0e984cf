/*
 * Makes the idle order, bound to its controller through createFor.
 */
#include "game/world/ai_order.h"

std::shared_ptr<Order> Order::Create(AIControls& controller) { return createFor<Order>(controller); }
