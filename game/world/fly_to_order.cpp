/*
 * Each update sets full throttle and steers toward the controller's fly-to point, truncated to
 * whole pixels.
 */
#include "game/world/fly_to_order.h"

#include "game/world/ai_controls.h"
#include "game/world/steering.h"
#include "platform/truncate.h"

std::shared_ptr<FlyToOrder> FlyToOrder::Create(AIControls& controller) {
    return createFor<FlyToOrder>(controller);
}

void FlyToOrder::Update() {
    controller->throttle = 1;
    Steering::TurnToPoint(*controller, truncToInt(controller->flyToX), truncToInt(controller->flyToY));
}
