/*
 * Runs an escort pilot each frame. It falls back to the escort order when its target is gone,
 * rechecks the convoy's threats on a random timer, and when hit picks the enemy nearest to itself.
 * The inner controller then acts on whatever order and target were set. A hit resets the same
 * timer to a longer wait, which delays the next convoy check.
 */
#include "game/world/escort_pilot.h"

#include <cstdint>

#include "game/frame_time.h"
#include "game/world/ship.h"
#include "platform/random.h"

namespace {

constexpr int32_t defenceRadius = 2000;
constexpr float shortestCheckInterval = 1.0f, longestCheckInterval = 2.0f;
constexpr int shortestWaitAfterHit = 5, longestWaitAfterHit = 15;

}  // namespace

std::shared_ptr<EscortPilot> EscortPilot::Create(World* world, Ship* ship, int team,
                                                 const std::string& orderName,
                                                 std::list<Ship*>* protectedList) {
    auto pilot = std::make_shared<EscortPilot>();
    pilot->protectedList = protectedList;
    pilot->fly(world, ship, team, orderName, protectedList);
    // Attacks a raider near the convoy straight away; the result is not used.
    pilot->DefendConvoy();
    return pilot;
}

void EscortPilot::Update() {
    AIController& inner = *aiController;
    // A target whose health is not above 0 is cleared in the same way as a missing one.
    if (!inner.target || !(inner.target->health > 0)) {
        inner.wantedOrder = "escort";
        inner.target = nullptr;
    }
    retargetTimer = static_cast<float>(double{retargetTimer} - frameTime);
    if (retargetTimer < 0) {
        retargetTimer = Rnd(shortestCheckInterval, longestCheckInterval);
        if (!DefendConvoy()) inner.wantedOrder = "escort";
    }
    // This runs after the timed check, so a hit sets the wait that follows and the choice of
    // target for this frame.
    if (healthChanged()) {
        retargetTimer = static_cast<float>(Rand(shortestWaitAfterHit, longestWaitAfterHit));
        if (!AttackNearest()) inner.wantedOrder = "escort";
    }
    // The inner controller runs last, so it acts on this frame's order and target.
    inner.Update();
}

int EscortPilot::DefendConvoy() {
    dropTarget();
    NearestShip closest;
    if (protectedList)
        for (const Ship* guarded : *protectedList) {
            // Null entries in the protected list are skipped.
            if (!guarded) continue;
            const NearestShip threat = nearestEnemyTo(*guarded);
            // Only a strictly closer threat replaces the kept one, so on a tie the threat found
            // first, in list order, is kept.
            if (threat.ship && (!closest.ship || threat.distanceSquared < closest.distanceSquared))
                closest = threat;
        }
    // The comparison uses squared distances: 2000 squared is 4,000,000, which fits in an int32_t.
    if (!closest.ship || closest.distanceSquared > defenceRadius * defenceRadius) return 0;
    return attack(closest.ship) ? 1 : 0;
}

int EscortPilot::AttackNearest() {
    dropTarget();
    return attack(nearestEnemy()) ? 1 : 0;
}
