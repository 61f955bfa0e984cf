#include "game/world/ai_order.h"

std::shared_ptr<Order> Order::Create(AIController& controller) {
    auto order = std::make_shared<Order>();
    order->controller = &controller;
    return order;
}

// No named order has been built yet, so every name keeps the running order.
std::shared_ptr<Order> CreateNamedOrder(const std::string&, AIController&) { return nullptr; }
