/*
 * Each frame, the held bound keys become control flags, which are then handed to the base update.
 */
#include "game/world/player_controller.h"

#include "game/datafiles/user_settings.h"
#include "game/world/ship.h"
#include "platform/input.h"

std::shared_ptr<PlayerController> PlayerController::Create(Ship* ship, int team) {
    auto controller = std::make_shared<PlayerController>();
    controller->ship = ship;
    controller->team = team;
    // The ship holds only a raw pointer, so the returned shared pointer is what keeps the
    // controller alive.
    if (ship) ship->controller = controller.get();
    return controller;
}

void PlayerController::Update() {
    // Clearing the flags first means a released key stops acting in the very next frame.
    ResetControls();
    if (KeyDown(userSettings.primaryFireKey)) firePrimary = 1;
    if (KeyDown(userSettings.secondaryFireKey)) fireSecondary = 1;
    if (KeyDown(userSettings.accelerateKey)) throttle = 1;
    if (KeyDown(userSettings.decelerateKey)) throttle = -1;
    if (KeyDown(userSettings.leftKey)) steer = -1;
    if (KeyDown(userSettings.rightKey)) steer = 1;
    ShipController::Update();
}
