#include "game/world/raider_pilot.h"

#include "game/frame_time.h"
#include "game/world/ship.h"
#include "game/world/world.h"
#include "platform/random.h"

namespace {

constexpr int shortestRetarget = 1, longestRetarget = 7;
// A raider hit within this many seconds keeps its target.
constexpr float hitMemory = 3.0f;
// Out of a draw from 0 to 100: at most this goes for a convoy ship...
constexpr int convoyShare = 40;
// ...and of the rest, at most this for a random escort rather than the nearest one.
constexpr int randomEscortShare = 50;

bool notDead(const Ship& ship) { return ship.health >= 0; }

}  // namespace

std::shared_ptr<RaiderPilot> RaiderPilot::Create(World* world, Ship* ship, int team, const std::string&,
                                                 std::list<Ship*>* convoyList) {
    auto pilot = std::make_shared<RaiderPilot>();
    pilot->convoyList = convoyList;
    pilot->fly(world, ship, team, "attack", nullptr);
    const int draw = Rand(0, 100);
    if (draw <= convoyShare)
        pilot->AttackRandomConvoyShip();
    else if (!pilot->AttackRandomEscort())
        pilot->AttackNearestEnemy();
    return pilot;
}

void RaiderPilot::Update() {
    AIController& inner = *aiController;
    retargetTimer = static_cast<float>(double{retargetTimer} - frameTime);
    if (!inner.target || !(inner.target->health > 0) || (retargetTimer < 0 && timeSinceHit > hitMemory))
        chooseAtRandom();
    timeSinceHit = static_cast<float>(double{timeSinceHit} + frameTime);
    if (healthChanged()) {
        timeSinceHit = 0;
        AttackNearestEnemy();
    }
    inner.Update();
}

void RaiderPilot::chooseAtRandom() {
    retargetTimer = static_cast<float>(Rand(shortestRetarget, longestRetarget));
    const int draw = Rand(0, 100);
    if (draw <= convoyShare) {
        AttackRandomConvoyShip();
        return;
    }
    // Finding no escort here leaves the raider without a target; it chooses again
    // next frame.
    const int escortDraw = Rand(0, 100);
    if (escortDraw <= randomEscortShare)
        AttackRandomEscort();
    else if (!AttackNearestEscort())
        AttackNearestEnemy();
}

int RaiderPilot::AttackRandomEscort() { return attackRandomOf(missionEscorts()); }

int RaiderPilot::AttackRandomConvoyShip() { return attackRandomOf(convoyList); }

int RaiderPilot::AttackNearestEscort() { return attackNearestOf(missionEscorts()); }

void RaiderPilot::AttackNearestConvoyShip() { attackNearestOf(convoyList); }

void RaiderPilot::AttackNearestEnemy() {
    dropTarget();
    attack(nearestEnemy());
}

int RaiderPilot::attackRandomOf(const std::list<Ship*>* ships) {
    dropTarget();
    return attack(ShipChoice::Random(ships)) ? 1 : 0;
}

int RaiderPilot::attackNearestOf(const std::list<Ship*>* ships) {
    dropTarget();
    const Ship* own = flownShip();
    if (!own) return 0;
    return attack(ShipChoice::NearestTo(ships, *own, notDead).ship) ? 1 : 0;
}

const std::list<Ship*>* RaiderPilot::missionEscorts() const { return world ? world->escortShips : nullptr; }
