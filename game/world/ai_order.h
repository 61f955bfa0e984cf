#pragma once

#include <memory>

class AIControls;

// A behaviour that an AIController runs, one at a time, chosen by name. The plain
// order is the idle one: it sets no flags, so its ship keeps speed and heading while
// the turn rate dies away.
class Order {
public:
    static std::shared_ptr<Order> Create(AIControls& controller);
    virtual ~Order() = default;

    // One frame: sets the controller's flags, after they were cleared and before they
    // are applied, and may touch its ship.
    virtual void Update() {}

    AIControls* controller = nullptr;  // back reference; the controller owns the order

protected:
    // A fresh order of that kind, in its starting state, running for the controller.
    template <typename Kind>
    static std::shared_ptr<Kind> createFor(AIControls& controller) {
        auto order = std::make_shared<Kind>();
        order->controller = &controller;
        return order;
    }
};
