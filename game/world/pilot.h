#pragma once

#include <list>
#include <memory>
#include <string>

#include "game/world/ai_controller.h"
#include "game/world/ship_choice.h"
#include "game/world/ship_controller.h"

class Ship;
class World;

// A computer pilot: a controller that chooses what to do and then drives an inner
// AIController, which runs the chosen order and applies it to the ship. The pilot's own
// flags, ship and team stay unset; the ship's controller is the inner one, whose team is
// the side that weapons and the AI compare. After its ship has died a pilot still runs
// and chooses targets, but the inner controller moves and fires nothing.
class Pilot : public ShipController {
public:
    World* world = nullptr;                      // not owned
    std::shared_ptr<AIController> aiController;  // the pilot owns its inner controller
    int lastHealth = 0;                          // the ship's health, truncated, when last noted

protected:
    // Makes the inner controller for the ship, which then points back at it.
    void fly(World* inWorld, Ship* ship, int team, const std::string& orderName,
             std::list<Ship*>* escortList);
    // Every target choice starts here: the inner controller's target becomes none.
    void dropTarget();
    // Sends the inner controller after the ship, when there is one; true when it did.
    bool attack(Ship* ship);
    // The ship of the world nearest to `from` of another side than the pilot's whose
    // health is 0 or more. A ship without a controller has no side, so it is nobody's
    // enemy.
    NearestShip nearestEnemyTo(const Ship& from) const;
    // The enemy nearest to the pilot's own ship; none without a ship.
    Ship* nearestEnemy() const;
    // The ship the inner controller flies; none only for a retired escort whose
    // stand-in ship could not be built.
    Ship* flownShip() const { return aiController->ship; }
    // Whether the ship's health differs from the last noted one (a regenerating hull
    // differs in every drawn frame); notes the new health when it does.
    bool healthChanged();
};
