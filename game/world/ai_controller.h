#pragma once

#include <list>
#include <memory>
#include <string>

#include "game/world/ai_controls.h"
#include "game/world/ai_order.h"

// Flies a ship by running one named order. A new order object is made only when the
// wanted name changes, so renaming the order it already runs keeps that order's state.
class AIController : public AIControls {
public:
    // A controller of that ship and team that wants the named order and starts on the
    // idle one; its first Update switches. The ship's controller becomes the new one.
    static std::shared_ptr<AIController> Create(Ship* ship, int team, const std::string& orderName,
                                                std::list<Ship*>* escortList);

    // Clears the flags, switches order if the wanted name changed, runs the order and
    // applies the flags.
    void Update() override;
    // Makes the order the wanted name stands for when it differs from the active one.
    // The active name follows the wanted one whatever it is; a name that stands for no
    // order leaves the running order in place.
    void SwitchOrder();

    std::string wantedOrder;
    std::string activeOrder;
    std::shared_ptr<Order> order;
};
