/*
 * Maps an order name to a newly created order for the controller by exact string comparison, and
 * gives null when no name matches.
 */
#include "game/world/named_order.h"

#include "game/world/attack_order.h"
#include "game/world/convoy_order.h"
#include "game/world/escort_order.h"
#include "game/world/fly_to_order.h"

// Names are exact: "Attack" or a misspelling stands for nothing.
std::shared_ptr<Order> CreateNamedOrder(const std::string& name, AIControls& controller) {
    if (name == "attack") return AttackOrder::Create(controller);
    if (name == "convoy") return ConvoyOrder::Create(controller);
    if (name == "escort") return EscortOrder::Create(controller);
    if (name == "fly-to") return FlyToOrder::Create(controller);
    return nullptr;
}
