#include "game/world/convoy_order.h"

#include "game/world/ai_controller.h"

std::shared_ptr<ConvoyOrder> ConvoyOrder::Create(AIController& controller) {
    return createFor<ConvoyOrder>(controller);
}

void ConvoyOrder::Update() {
    controller->throttle = 1;
    controller->firePrimary = 1;
    controller->fireSecondary = 1;
}
