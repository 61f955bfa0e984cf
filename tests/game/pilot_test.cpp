/*
 * Tests EscortPilot and RaiderPilot, which each own an inner AIController and choose its target
 * and order. The fixture puts ships on a side by giving them idle AIControllers, team 0 for convoy
 * and escorts and team 1 for raiders, and points the world's escort list at the mission's. Escort
 * pilots attack raiders within 2000 pixels of a convoy ship, turn on the nearest enemy after a
 * hit, and recheck every 1 to 2 seconds. Raider pilots choose at random among convoy ships and
 * escorts, or the nearest, through scripted draws. Scripted draws via drawGiving and
 * realDrawGiving decide every random choice, so each expected target follows from the listed
 * numbers.
 */
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "ai_test_world.h"
#include "game/mission/mission.h"
#include "game/world/ai_controller.h"
#include "game/world/attack_order.h"
#include "game/world/escort_order.h"
#include "game/world/escort_pilot.h"
#include "game/world/raider_pilot.h"

namespace {

// Ships on both sides standing still in a world that belongs to a mission; no frame
// moves them unless a test runs the world.
class PilotTest : public AIWorldTest {
protected:
    void SetUp() override {
        AIWorldTest::SetUp();
        // Raider pilots find escorts through world->escortShips. One raider test sets it to null
        // to model a world without a mission.
        world->escortShips = &mission.escortShips;
    }

    // A ship whose (idle) controller puts it on that side.
    Ship* sided(int x, int y, int team) {
        Ship* ship = spawn(x, y);
        // A ship takes its side from the team of its controller. A ship from spawn alone has no
        // controller and belongs to neither side. world->keep holds the controller so that it
        // outlives this helper.
        world->keep(AIController::Create(ship, team, "", nullptr));
        return ship;
    }
    Ship* convoyShip(int x, int y) {
        Ship* ship = sided(x, y, 0);
        mission.convoyShips.push_back(ship);
        return ship;
    }
    Ship* escort(int x, int y) {
        Ship* ship = sided(x, y, 0);
        mission.escortShips.push_back(ship);
        return ship;
    }
    Ship* raider(int x, int y) { return sided(x, y, 1); }

    Mission mission;
    // Pilots are handed this list's address, so ships pushed later through convoyShip are seen by
    // pilots already made.
    std::list<Ship*>& convoy = mission.convoyShips;
};

class EscortPilotTest : public PilotTest {
protected:
    std::shared_ptr<EscortPilot> pilotOf(Ship* ship) {
        // The pilot is kept by the world, so that tests can keep using it after dropping their own
        // pointer.
        auto pilot = EscortPilot::Create(world.get(), ship, 0, "escort", &convoy);
        world->keep(pilot);
        return pilot;
    }
    AIController& inner(const std::shared_ptr<EscortPilot>& pilot) { return *pilot->aiController; }

    Ship* escortShip = spawn(0, 150);
};

// Create points the ship at the inner controller, not at the pilot. It truncates the ship's
// health, so 87.9 becomes lastHealth 87.
TEST_F(EscortPilotTest, CreateLinksTheShipToAnInnerControllerThatEscortsTheProtectedShips) {
    convoyShip(0, 0);
    escortShip->health = 87.9f;
    const auto pilot = pilotOf(escortShip);
    const AIController& controller = *pilot->aiController;
    EXPECT_EQ(controller.ship, escortShip);
    EXPECT_EQ(escortShip->controller, &controller);
    EXPECT_EQ(controller.team, 0);
    EXPECT_EQ(controller.wantedOrder, "escort");
    EXPECT_EQ(controller.escortList, &convoy);
    EXPECT_EQ(controller.target, nullptr) << "no raider about";
    EXPECT_EQ(pilot->ship, nullptr) << "the pilot's own ship and flags stay unset";
    EXPECT_EQ(pilot->world, world.get());
    EXPECT_EQ(pilot->protectedList, &convoy);
    EXPECT_EQ(pilot->lastHealth, 87);
    EXPECT_EQ(pilot->retargetTimer, 0);
}

// The range is inclusive. (1200, 1600) lies exactly 2000 from the convoy ship at the origin and is
// attacked. (-1201, 1600) lies about 2000.6 away and is not. The convoy ship at 10000 is out of
// reach in every case. Create runs this check itself, so the target is set before DefendConvoy is
// called.
TEST_F(EscortPilotTest, ARaiderWithin2000PxOfAConvoyShipIsAttackedFromTheStart) {
    convoyShip(10000, 0);
    convoyShip(0, 0);
    const struct {
        int x, y;
        bool attacked;
    } cases[] = {{0, 2000, true}, {0, 2001, false}, {1200, 1600, true}, {-1201, 1600, false}};
    for (const auto& c : cases) {
        Ship* intruder = raider(c.x, c.y);
        const auto pilot = pilotOf(escortShip);
        EXPECT_EQ(pilot->aiController->target, c.attacked ? intruder : nullptr) << c.x << "," << c.y;
        EXPECT_EQ(pilot->aiController->wantedOrder, c.attacked ? "attack" : "escort") << c.x << "," << c.y;
        EXPECT_EQ(pilot->DefendConvoy(), c.attacked ? 1 : 0) << c.x << "," << c.y;
        // The intruder leaves the world between cases so that only one raider is about at a time.
        world->ships.remove(intruder);
    }
}

TEST_F(EscortPilotTest, TheDefenceGoesForTheClosestPairOfConvoyShipAndEnemy) {
    Ship* first = convoyShip(0, 0);
    Ship* second = convoyShip(5000, 0);
    const auto pilot = pilotOf(escortShip);
    Ship* nearFirst = raider(0, 1500);
    Ship* nearSecond = raider(5000, 1000);
    EXPECT_EQ(pilot->DefendConvoy(), 1);
    // Distances are 1500 from the first convoy ship and 1000 from the second, so the closer pair
    // wins across convoy ships.
    EXPECT_EQ(inner(pilot).target, nearSecond);

    // Both pairs are now 1000 apart. The first convoy ship in the list is searched first, and a
    // tie does not replace its pick.
    nearFirst->y = 1000;  // a tie: the first convoy ship's raider wins
    pilot->DefendConvoy();
    EXPECT_EQ(inner(pilot).target, nearFirst);

    // Both raiders now sit at (0, 1000), at equal distance from the first convoy ship. The one
    // spawned earlier comes first in the world's ships and is kept.
    nearSecond->x = 0;  // a tie around one ship: the earlier ship of the world wins
    pilot->DefendConvoy();
    EXPECT_EQ(inner(pilot).target, nearFirst);

    first->health = -50;  // the protected ships' own health is not looked at
    second->health = -50;
    EXPECT_EQ(pilot->DefendConvoy(), 1);
}

TEST_F(EscortPilotTest, OnlyShipsOfTheOtherSideThatAreNotBelowZeroHealthAreEnemies) {
    convoyShip(0, 0);
    const auto pilot = pilotOf(escortShip);
    Ship* farRaider = raider(0, 1500);
    const struct {
        const char* what;
        int team;  // -1: no controller at all
        float health;
        bool chosen;
    } cases[] = {
        {"a friend", 0, 100, false},
        {"a ship without a side", -1, 100, false},
        {"a raider below zero", 1, -0.5f, false},
        {"a raider at exactly zero", 1, 0, true},
        {"a living raider", 1, 1, true},
    };
    for (const auto& c : cases) {
        // Each case puts a ship at 100 pixels, closer than the raider at 1500, so it wins whenever
        // it counts as an enemy. An enemy is on the other team with health of zero or more.
        Ship* near = c.team < 0 ? spawn(0, 100) : sided(0, 100, c.team);
        near->health = c.health;
        pilot->DefendConvoy();
        EXPECT_EQ(inner(pilot).target, c.chosen ? near : farRaider) << c.what;
        pilot->AttackNearest();
        EXPECT_EQ(inner(pilot).target, c.chosen ? near : farRaider) << c.what;
        world->ships.remove(near);
    }
}

TEST_F(EscortPilotTest, WithNoRaiderAboutItKeepsEscorting) {
    convoyShip(0, 0);
    const auto pilot = pilotOf(escortShip);
    // With no raider, the periodic checks keep choosing nothing, and the inner order stays an
    // EscortOrder.
    for (int i = 0; i < 40; ++i) pilot->Update();
    EXPECT_EQ(inner(pilot).activeOrder, "escort");
    EXPECT_EQ(typeid(*inner(pilot).order), typeid(EscortOrder));
    EXPECT_EQ(pilot->DefendConvoy(), 0);
    EXPECT_EQ(pilot->AttackNearest(), 0);
}

TEST_F(EscortPilotTest, ADeadTargetIsDroppedAndTheEscortReturnsToFormation) {
    convoyShip(0, 0);
    Ship* intruder = raider(0, 1000);
    const auto pilot = pilotOf(escortShip);
    pilot->Update();
    EXPECT_EQ(inner(pilot).activeOrder, "attack");

    // Health 0 still counts as an enemy for the defence check, but the attack order releases a
    // target at 0.
    intruder->health = 0;  // the defence check still counts it, but the attack lets it go
    pilot->retargetTimer = 0;
    pilot->Update();
    EXPECT_EQ(inner(pilot).target, nullptr);

    world->ships.remove(intruder);
    // With time left on the timer no new check runs. With no target the controller returns to
    // escorting.
    pilot->retargetTimer = 1;
    pilot->Update();
    EXPECT_EQ(inner(pilot).activeOrder, "escort");
}

TEST_F(EscortPilotTest, TheConvoysSurroundingsAreCheckedEveryOneToTwoSeconds) {
    convoyShip(0, 0);
    Ship* intruder = raider(0, 3000);
    const auto pilot = pilotOf(escortShip);
    // This draw sets the 1 to 2 second wait to 1.25.
    scriptRandomDraws({realDrawGiving(1.25, 1, 2)});
    pilot->Update();
    EXPECT_FLOAT_EQ(pilot->retargetTimer, 1.25f);
    EXPECT_EQ(inner(pilot).activeOrder, "escort");

    intruder->y = 1000;  // comes close between two checks
    // Twelve further frames leave time on the 1.25 s timer, so the raider that moved close is not
    // yet seen. The thirteenth runs it out, and the check attacks.
    for (int i = 0; i < 12; ++i) pilot->Update();
    EXPECT_EQ(inner(pilot).target, nullptr);
    pilot->Update();
    EXPECT_EQ(inner(pilot).target, intruder);
    EXPECT_EQ(inner(pilot).activeOrder, "attack");
}

TEST_F(EscortPilotTest, AHitTurnsItOnTheNearestEnemyUntilItsHullIsWholeAgain) {
    convoyShip(0, 0);
    Ship* far = raider(0, 10000);
    const auto pilot = pilotOf(escortShip);
    escortShip->health = 99.5f;
    // A hit is any frame whose health differs from lastHealth. It then targets the nearest enemy
    // at any distance and redraws the wait from 5 to 15 seconds. 99.5 truncates to lastHealth 99,
    // so the next frame counts as a hit again.
    scriptRandomDraws({realDrawGiving(1.5, 1, 2), drawGiving(7, 5, 15)});
    pilot->Update();
    EXPECT_EQ(inner(pilot).target, far) << "no distance limit for its own defence";
    EXPECT_EQ(pilot->retargetTimer, 7);
    EXPECT_EQ(pilot->lastHealth, 99);

    Ship* nearer = raider(0, 8000);
    pilot->Update();  // 99.5 still differs from 99: re-chosen in every frame
    EXPECT_EQ(inner(pilot).target, nearer);

    // Going from 99 to 100 also differs, so this frame is one more hit, with wait 5. From then on,
    // health and lastHealth match.
    escortShip->health = 100;
    scriptRandomDraws({drawGiving(5, 5, 15)});
    pilot->Update();
    EXPECT_EQ(pilot->lastHealth, 100);
    EXPECT_EQ(pilot->retargetTimer, 5);

    // With the wait drawn, 49 frames still leave time. Two more run it out, and the check finds no
    // raider within 2000 pixels of the convoy, since both are 8000 or more away.
    for (int i = 0; i < 49; ++i) pilot->Update();
    EXPECT_EQ(inner(pilot).target, nearer) << "no check before the wait has run out";
    for (int i = 0; i < 2; ++i) pilot->Update();
    EXPECT_EQ(inner(pilot).target, nullptr) << "then the defence check finds nobody near the convoy";
    EXPECT_EQ(inner(pilot).activeOrder, "escort");
}

TEST_F(EscortPilotTest, APilotWithoutAShipOrWithADeadOneStillChoosesButMovesNothing) {
    convoyShip(0, 0);
    Ship* intruder = raider(0, 1500);
    const auto pilot = pilotOf(escortShip);
    escortShip->health = 0;
    const float speed = escortShip->speed;
    // A ship at health 0 still has its target chosen, but its speed does not change.
    for (int i = 0; i < 5; ++i) pilot->Update();
    EXPECT_EQ(inner(pilot).target, intruder);
    EXPECT_EQ(escortShip->speed, speed);

    // Create without a ship still runs the convoy defence, since that check measures from the
    // convoy ships. lastHealth starts at 0.
    const auto shipless = EscortPilot::Create(world.get(), nullptr, 0, "escort", &convoy);
    EXPECT_EQ(shipless->lastHealth, 0);
    EXPECT_EQ(shipless->aiController->target, intruder) << "the convoy's defence needs no ship";
    for (int i = 0; i < 5; ++i) shipless->Update();
    // Attacking the nearest needs the pilot's own ship to measure from, so with none it chooses
    // nothing and returns 0.
    EXPECT_EQ(shipless->AttackNearest(), 0);
}

class RaiderPilotTest : public PilotTest {
protected:
    void SetUp() override {
        PilotTest::SetUp();
        // From the raider at (4000, 1000), nearEscort is about 1414 away, secondConvoy 3162,
        // firstConvoy 4123 and player 7071. Most expected nearest picks follow from these
        // distances.
        player = escort(-3000, 0);
        nearEscort = escort(3000, 0);
    }

    std::shared_ptr<RaiderPilot> pilotOf(Ship* ship) {
        auto pilot = RaiderPilot::Create(world.get(), ship, 1, "attack", &convoy);
        world->keep(pilot);
        return pilot;
    }
    // A pilot without a target, so that its next frame chooses with the draws the test
    // scripts.
    std::shared_ptr<RaiderPilot> idlePilot() {
        // Create has already chosen a target. Clearing it makes the next Update choose afresh from
        // the scripted draws.
        auto pilot = pilotOf(raiderShip);
        pilot->aiController->target = nullptr;
        return pilot;
    }
    Ship* target(const std::shared_ptr<RaiderPilot>& pilot) { return pilot->aiController->target; }

public:  // the cases' tables point at these
    Ship* firstConvoy = convoyShip(0, 0);
    Ship* secondConvoy = convoyShip(1000, 0);
    Ship* player = nullptr;
    Ship* nearEscort = nullptr;
    Ship* raiderShip = spawn(4000, 1000);
};

// The first draw, 0 to 100, picks the kind of choice. At 40 or below it is a random convoy ship,
// with a 1-based index drawn from 1 to 2. At 41 it is a random escort when escorts exist. With no
// escorts it falls back to the nearest enemy, nearEscort at 1414.
TEST_F(RaiderPilotTest, CreateAlwaysAttacksAndChoosesAFirstTarget) {
    const struct {
        const char* what;
        std::vector<double> draws;
        bool withEscorts;
        Ship* RaiderPilotTest::*expected;
    } cases[] = {
        {"r 40: a random convoy ship",
         {drawGiving(40, 0, 100), drawGiving(2, 1, 2)},
         true,
         &RaiderPilotTest::secondConvoy},
        {"r 41: a random escort",
         {drawGiving(41, 0, 100), drawGiving(1, 1, 2)},
         true,
         &RaiderPilotTest::player},
        {"r 41 without escorts: the nearest enemy",
         {drawGiving(41, 0, 100), 0.9},
         false,
         &RaiderPilotTest::nearEscort},
    };
    for (const auto& c : cases) {
        // The escort list is copied and restored after each case, so that clearing it affects only
        // its own case.
        std::list<Ship*> escorts = mission.escortShips;
        if (!c.withEscorts) mission.escortShips.clear();
        scriptRandomDraws(c.draws);
        raiderShip->health = 55.5f;
        // Create is given "escort", yet the raider's inner controller wants "attack" and has no
        // escort list.
        const auto pilot = RaiderPilot::Create(world.get(), raiderShip, 1, "escort", &convoy);
        EXPECT_EQ(target(pilot), this->*c.expected) << c.what;
        EXPECT_EQ(pilot->aiController->wantedOrder, "attack") << "whatever order it was given";
        EXPECT_EQ(pilot->aiController->escortList, nullptr);
        EXPECT_EQ(pilot->aiController->team, 1);
        EXPECT_EQ(raiderShip->controller, pilot->aiController.get());
        EXPECT_EQ(pilot->convoyList, &convoy);
        EXPECT_EQ(pilot->lastHealth, 55);
        EXPECT_EQ(pilot->retargetTimer, 0);
        EXPECT_EQ(pilot->timeSinceHit, 0);
        mission.escortShips = escorts;
    }
}

TEST_F(RaiderPilotTest, WithoutAMissionThereAreNoEscortsToChooseFrom) {
    world->escortShips = nullptr;
    // With no world escort list, the random-escort draw falls through to the nearest enemy. Both
    // escort choices then find no list, return 0 and clear the target.
    scriptRandomDraws({drawGiving(41, 0, 100), 0.0});
    const auto pilot = pilotOf(raiderShip);
    EXPECT_EQ(target(pilot), nearEscort) << "the nearest enemy";
    EXPECT_EQ(pilot->AttackRandomEscort(), 0);
    EXPECT_EQ(pilot->AttackNearestEscort(), 0);
    EXPECT_EQ(target(pilot), nullptr);
}

TEST_F(RaiderPilotTest, ARandomChoiceFollowsTheTwoDrawsThresholds) {
    const struct {
        const char* what;
        std::vector<double> draws;
        Ship* RaiderPilotTest::*expected;
    } cases[] = {
        {"r 40: a random convoy ship",
         {drawGiving(40, 0, 100), drawGiving(1, 1, 2)},
         &RaiderPilotTest::firstConvoy},
        {"r 41, r2 50: a random escort",
         {drawGiving(41, 0, 100), drawGiving(50, 0, 100), drawGiving(1, 1, 2)},
         &RaiderPilotTest::player},
        {"r 41, r2 51: the nearest living escort",
         {drawGiving(41, 0, 100), drawGiving(51, 0, 100)},
         &RaiderPilotTest::nearEscort},
    };
    for (const auto& c : cases) {
        const auto pilot = idlePilot();
        // The 1 to 7 second timer draw is taken before the choice draws, so it is scripted first.
        // A second draw of 50 or below picks a random escort. At 51 the nearest living escort,
        // nearEscort, is taken.
        scriptRandomDraws({drawGiving(4, 1, 7)});
        scriptRandomDraws(c.draws);
        pilot->Update();
        EXPECT_EQ(target(pilot), this->*c.expected) << c.what;
        EXPECT_EQ(pilot->retargetTimer, 4) << c.what;
    }
}

TEST_F(RaiderPilotTest, WithNoLivingEscortTheNearestEnemyOfAnyKindIsChosen) {
    player->health = -1;
    nearEscort->health = -1;
    const auto pilot = idlePilot();
    // With both escorts below zero, the nearest enemy of any kind is secondConvoy at 3162, ahead
    // of firstConvoy at 4123.
    scriptRandomDraws({drawGiving(4, 1, 7), drawGiving(41, 0, 100), drawGiving(51, 0, 100)});
    pilot->Update();
    EXPECT_EQ(target(pilot), secondConvoy);

    // Health 0 counts for the escort choice but not for a kept attack, so the next Update lets the
    // player go.
    player->health = 0;  // at 0 an escort still counts as one, and is let go by the attack
    EXPECT_EQ(pilot->AttackNearestEscort(), 1);
    EXPECT_EQ(target(pilot), player);
    pilot->Update();
    EXPECT_NE(target(pilot), player);
}

TEST_F(RaiderPilotTest, ALivingTargetIsKeptUntilTheRetargetTimeRunsOutWithoutARecentHit) {
    const struct {
        float retargetTimer, timeSinceHit, targetHealth;
        bool withTarget;
        bool chooses;
    } cases[] = {
        {0.05f, 5, 100, true, true}, {0.5f, 5, 100, true, false}, {0.05f, 3, 100, true, false},
        {0.5f, 0, 0, true, true},    {100, 0, -3, true, true},    {0.5f, 0, 100, false, true},
    };
    for (const auto& c : cases) {
        const auto pilot = idlePilot();
        pilot->aiController->target = c.withTarget ? nearEscort : nullptr;
        nearEscort->health = c.targetHealth;
        pilot->retargetTimer = c.retargetTimer;
        pilot->timeSinceHit = c.timeSinceHit;
        // The draws give a timer of 6 and firstConvoy, so choosing is recognised by the target
        // being firstConvoy.
        scriptRandomDraws({drawGiving(6, 1, 7), drawGiving(40, 0, 100), drawGiving(1, 1, 2)});
        pilot->Update();
        const bool chose = target(pilot) == firstConvoy;
        EXPECT_EQ(chose, c.chooses) << c.retargetTimer << " s left, hit " << c.timeSinceHit
                                    << " s ago, target at " << c.targetHealth;
        if (c.chooses) {
            EXPECT_EQ(pilot->retargetTimer, 6);
        }
        // resetRandom drops draws a case did not use, so they cannot leak into the next case.
        resetRandom();
    }
}

TEST_F(RaiderPilotTest, AHitTurnsItOnTheNearestEnemyAndHoldsOffRandomChoices) {
    const auto pilot = idlePilot();
    pilot->aiController->target = player;
    pilot->retargetTimer = 0.05f;
    pilot->timeSinceHit = 10;
    // Create recorded lastHealth 100, so 99.5 is a hit. The hit picks the nearest enemy over the
    // random choice that the 0.05 timer would have made, sets timeSinceHit to 0 and truncates
    // lastHealth to 99.
    raiderShip->health = 99.5f;
    pilot->Update();
    EXPECT_EQ(target(pilot), nearEscort) << "a random choice, overruled by the hit";
    EXPECT_EQ(pilot->timeSinceHit, 0);
    EXPECT_EQ(pilot->lastHealth, 99);

    pilot->retargetTimer = -1;
    for (int i = 0; i < 50; ++i) {
        // 99.5 never equals 99, so each frame is a hit. timeSinceHit stays 0 and the past-due
        // timer never brings a random choice.
        pilot->Update();  // the hull is not whole: every frame counts as a hit
        ASSERT_EQ(target(pilot), nearEscort);
        ASSERT_EQ(pilot->timeSinceHit, 0);
    }
}

TEST_F(RaiderPilotTest, ARandomlyChosenDeadEscortIsReplacedInTheNextFrame) {
    nearEscort->health = -5;
    scriptRandomDraws({drawGiving(41, 0, 100), drawGiving(2, 1, 2)});
    const auto pilot = pilotOf(raiderShip);
    EXPECT_EQ(target(pilot), nearEscort) << "its health is not looked at";
    pilot->retargetTimer = 100;
    // The target is dead, so this frame chooses despite the 100 s timer. The draws are a timer of
    // 3, a convoy choice and index 2.
    scriptRandomDraws({drawGiving(3, 1, 7), drawGiving(40, 0, 100), drawGiving(2, 1, 2)});
    pilot->Update();
    EXPECT_EQ(target(pilot), secondConvoy);
}

TEST_F(RaiderPilotTest, TheNearestChoicesSkipShipsBelowZeroHealth) {
    const auto pilot = idlePilot();
    // Nearest convoy ship by distance, skipping health below zero. secondConvoy at 3162 comes
    // first, then firstConvoy, then none.
    pilot->AttackNearestConvoyShip();
    EXPECT_EQ(target(pilot), secondConvoy);
    secondConvoy->health = -1;
    pilot->AttackNearestConvoyShip();
    EXPECT_EQ(target(pilot), firstConvoy);
    firstConvoy->health = -1;
    pilot->AttackNearestConvoyShip();
    EXPECT_EQ(target(pilot), nullptr);

    EXPECT_EQ(pilot->AttackNearestEscort(), 1);
    EXPECT_EQ(target(pilot), nearEscort);
    pilot->AttackNearestEnemy();
    EXPECT_EQ(target(pilot), nearEscort);
    nearEscort->health = -1;
    pilot->AttackNearestEnemy();
    // With both convoy ships and nearEscort below zero, the only enemy left is the player.
    EXPECT_EQ(target(pilot), player);
}

TEST_F(RaiderPilotTest, WithoutAShipItStillChoosesFromItsLists) {
    scriptRandomDraws({drawGiving(40, 0, 100), drawGiving(1, 1, 2)});
    // Random picks from the lists need no ship, so the convoy choice still takes firstConvoy.
    // Nearest picks need the pilot's ship to measure from.
    const auto pilot = RaiderPilot::Create(world.get(), nullptr, 1, "attack", &convoy);
    EXPECT_EQ(target(pilot), firstConvoy);
    pilot->AttackNearestEnemy();
    EXPECT_EQ(target(pilot), nullptr);
    EXPECT_EQ(pilot->AttackNearestEscort(), 0);
    for (int i = 0; i < 5; ++i) pilot->Update();
}

TEST_F(RaiderPilotTest, EscortsDefendTheConvoyAgainstARaidInTheWorld) {
    mission.escortShips.clear();
    world->ships.remove(player);
    world->ships.remove(nearEscort);
    Ship* guard = spawn(0, 150);
    const auto escortPilot = enlist(EscortPilot::Create(world.get(), guard, 0, "escort", &convoy));
    mission.escortShips.push_back(guard);
    // At (1500, 1500) the raider is about 1581 pixels from secondConvoy, inside the escort's
    // 2000-pixel watch. Three seconds of frames covers at least one 1 to 2 second check.
    raiderShip->x = 1500;
    raiderShip->y = 1500;
    scriptRandomDraws({drawGiving(40, 0, 100), drawGiving(1, 1, 2)});
    const auto raiderPilot = enlist(RaiderPilot::Create(world.get(), raiderShip, 1, "attack", &convoy));
    EXPECT_EQ(raiderPilot->aiController->target, firstConvoy);
    // When the escort pilot was made, the raider ship had no controller and so no side, which left
    // nothing to defend against.
    EXPECT_EQ(escortPilot->aiController->target, nullptr) << "the raid came after the escort";

    frameTime = 1.0f / 60;
    for (int frame = 0; frame < 60 * 3; ++frame) world->Update();
    EXPECT_EQ(escortPilot->aiController->target, raiderShip);
    EXPECT_EQ(typeid(*escortPilot->aiController->order), typeid(AttackOrder));
    EXPECT_EQ(typeid(*raiderPilot->aiController->order), typeid(AttackOrder));
}

}  // namespace
