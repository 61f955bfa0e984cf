/*
 * The shared plumbing of computer pilots: building the inner controller, setting or dropping its
 * attack target, asking the world for the nearest enemy, and noting health changes.
 */
#include "game/world/pilot.h"

#include "game/world/ship.h"
#include "game/world/world.h"
#include "platform/truncate.h"

void Pilot::fly(World* inWorld, Ship* ship, int team, const std::string& orderName,
                std::list<Ship*>* escortList) {
    world = inWorld;
    aiController = AIController::Create(ship, team, orderName, escortList);
    // Without a ship the noted health starts at 0.
    lastHealth = ship ? truncToInt(ship->health) : 0;
}

void Pilot::dropTarget() { aiController->target = nullptr; }

bool Pilot::attack(Ship* ship) {
    if (!ship) return false;
    aiController->wantedOrder = "attack";
    aiController->target = ship;
    return true;
}

NearestShip Pilot::nearestEnemyTo(const Ship& from) const {
    if (!world) return {};
    return world->nearestEnemyOf(aiController->team, truncToInt(from.x), truncToInt(from.y));
}

Ship* Pilot::nearestEnemy() const {
    const Ship* own = flownShip();
    return own ? nearestEnemyTo(*own).ship : nullptr;
}

bool Pilot::healthChanged() {
    const Ship* own = flownShip();
    // The exact health is compared with a truncated note, so a fractional health never matches it:
    // 12.5 against a noted 12 reports a change on every call.
    if (!own || double{own->health} == lastHealth) return false;
    lastHealth = truncToInt(own->health);
    return true;
}
