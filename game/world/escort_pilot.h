#pragma once

#include <list>
#include <memory>
#include <string>

#include "game/world/pilot.h"

// Flies an escort of the player's side: keeps formation beside a protected ship
// ("escort"), checks every 1 to 2 s for the raider nearest to any protected ship and
// attacks it within 2000 px, and when hit fights the enemy nearest to itself, skipping
// those checks for 5 to 15 s.
class EscortPilot : public Pilot {
public:
    // The pilot of the ship: its inner controller runs the named order and escorts the
    // ships of the protected list; it already attacks a raider that is near the convoy.
    static std::shared_ptr<EscortPilot> Create(World* world, Ship* ship, int team,
                                               const std::string& orderName, std::list<Ship*>* protectedList);

    void Update() override;
    // Attacks the enemy nearest to any protected ship when it is within the defence
    // radius; 1 when it did, else 0. The protected ships' own health is not looked at.
    int DefendConvoy();
    // Attacks the enemy nearest to the pilot's own ship, however far; 1 when there is one.
    int AttackNearest();

    std::list<Ship*>* protectedList = nullptr;  // not owned
    float retargetTimer = 0.0f;                 // seconds until the next defence check
};
