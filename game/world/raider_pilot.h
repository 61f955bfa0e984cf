#pragma once

#include <list>
#include <memory>
#include <string>

#include "game/world/pilot.h"

// Flies a raider: it always attacks. It picks its targets at random among the convoy
// ships and the escorts, keeps a living target until its retarget time (1 to 7 s) has
// run out at a moment when it has not been hit for more than 3 s, and turns on the
// enemy nearest to it whenever it is hit.
class RaiderPilot : public Pilot {
public:
    // The pilot of the ship, already on its first target. The order name is not used:
    // a raider always runs "attack".
    static std::shared_ptr<RaiderPilot> Create(World* world, Ship* ship, int team,
                                               const std::string& orderName, std::list<Ship*>* convoyList);

    void Update() override;
    // Target choices: each drops the current target first, and a ship found becomes the
    // target of the "attack" order. The first three say whether one was found. The
    // escorts are the world's, the player's ship among them; a world without a mission
    // has none.
    int AttackRandomEscort();
    int AttackRandomConvoyShip();
    // The nearest escort whose health is 0 or more.
    int AttackNearestEscort();
    // The nearest convoy ship whose health is 0 or more; the game itself never asks.
    void AttackNearestConvoyShip();
    void AttackNearestEnemy();

    std::list<Ship*>* convoyList = nullptr;  // not owned
    float retargetTimer = 0.0f;              // seconds
    float timeSinceHit = 0.0f;               // seconds since the ship's health last changed

private:
    const std::list<Ship*>* missionEscorts() const;
    int attackRandomOf(const std::list<Ship*>* ships);
    int attackNearestOf(const std::list<Ship*>* ships);
    void chooseAtRandom();
};
