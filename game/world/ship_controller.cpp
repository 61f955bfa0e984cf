/*
 * Turns a controller's per-frame flags into calls on its ship, and clears those flags again.
 */
#include "game/world/ship_controller.h"

#include "game/world/ship.h"

void ShipController::Update() {
    // Written as not above 0, so a NaN health also counts as dead.
    if (!ship || !(ship->health > 0)) return;
    if (steer == -1) ship->TurnLeft();
    if (steer == 1) ship->TurnRight();
    if (throttle == 1) ship->Accelerate();
    if (throttle == -1) ship->Decelerate();
    if (firePrimary == 1) ship->FirePrimary();
    if (fireSecondary == 1) ship->FireSecondary();
}

void ShipController::ResetControls() {
    throttle = 0;
    steer = 0;
    firePrimary = 0;
    fireSecondary = 0;
}
