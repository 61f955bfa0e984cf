/*
 * Sets the same controls every frame, without looking at targets or position.
 */
#include "game/world/convoy_order.h"

#include "game/world/ai_controls.h"

std::shared_ptr<ConvoyOrder> ConvoyOrder::Create(AIControls& controller) {
    return createFor<ConvoyOrder>(controller);
}

void ConvoyOrder::Update() {
    controller->throttle = 1;
    controller->firePrimary = 1;
    controller->fireSecondary = 1;
}
