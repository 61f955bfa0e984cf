/*
 * Builds and drives an AI controller. The order object and the active name change only inside
 * SwitchOrder, and Update relies on the flags being reset before the order sets them and applied
 * after.
 */
#include "game/world/ai_controller.h"

#include "game/world/named_order.h"
#include "game/world/ship.h"

std::shared_ptr<AIController> AIController::Create(Ship* ship, int team, const std::string& orderName,
                                                   std::list<Ship*>* escortList) {
    auto controller = std::make_shared<AIController>();
    controller->ship = ship;
    controller->team = team;
    controller->wantedOrder = orderName;
    controller->escortList = escortList;
    if (ship) ship->controller = controller.get();
    controller->order = Order::Create(*controller);
    return controller;
}

void AIController::Update() {
    ResetControls();
    SwitchOrder();
    if (order) order->Update();
    ShipController::Update();
}

void AIController::SwitchOrder() {
    if (activeOrder == wantedOrder) return;
    if (auto named = CreateNamedOrder(wantedOrder, *this)) order = std::move(named);
    // Updated even when no order was made, so an unknown name is tried once rather than every
    // frame.
    activeOrder = wantedOrder;
}
