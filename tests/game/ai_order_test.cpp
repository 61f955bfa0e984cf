/*
 * Tests for the steering helpers and the attack, convoy, escort and fly-to orders, each run
 * through an AIController in the world that AIWorldTest provides. A test sets ship positions,
 * headings and speeds, runs the controller's Update (or world->Update for longer flights) and
 * compares the controls it set, read through flagsOf as throttle, steer, primary fire and
 * secondary fire, and the order's own state. Random picks are made deterministic with
 * scriptRandomDraws, which feeds the order its draws in the sequence it asks for them. The
 * fixtures build on one another: OrderTest adds an enemy ship, EscortOrderTest a three-ship
 * convoy, AttackOrderTest an armed ship already on an attack order.
 */
#include "game/world/ai_order.h"

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <memory>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "ai_test_world.h"
#include "control_flags.h"
#include "game/weapons/weapon.h"
#include "game/world/ai_controller.h"
#include "game/world/attack_order.h"
#include "game/world/convoy_order.h"
#include "game/world/escort_order.h"
#include "game/world/fly_to_order.h"
#include "game/world/math_util.h"
#include "game/world/named_order.h"
#include "game/world/steering.h"

namespace {

// A gun with a chosen reach and arc that counts the shots it is asked for.
class TestGun : public Weapon {
public:
    // Reach goes into the inherited range field, the one the attack order compares distances with;
    // the arc is kept only to answer FiringArc.
    TestGun(int reach, float arc) : arc_(arc) { range = reach; }
    float FiringArc() const override { return arc_; }
    // Fire only counts, so a test can check that every frame flagged for firing reached the
    // weapon.
    void Fire() override { ++shots; }
    int shots = 0;

private:
    float arc_;
};

// Replaces the ship's weapons; a null gun leaves that slot empty.
void arm(Ship& ship, std::shared_ptr<TestGun> primary, std::shared_ptr<TestGun> secondary = nullptr) {
    // Both the list and the two slot pointers are emptied, so guns from an earlier arm call cannot
    // stay in a slot.
    ship.weapons.clear();
    ship.primaryWeapon = ship.secondaryWeapon = nullptr;
    if (primary) ship.AddWeapon(primary);
    if (secondary) {
        ship.AddWeapon(secondary);
        // With no primary, the lone secondary is swapped into the secondary slot, so that a test
        // can arm a ship with only a secondary weapon.
        if (!primary) std::swap(ship.primaryWeapon, ship.secondaryWeapon);
    }
}

class SteeringTest : public AIWorldTest {
protected:
    void SetUp() override {
        AIWorldTest::SetUp();
        // The speed each SetSpeed case starts from, unless the case sets its own.
        ship->speed = 100;
    }

    // Acceleration 50: at 0.1 s a frame, one step of speed is 5.
    static std::shared_ptr<shipinfo> slowType() {
        auto type = cutterType();
        type->acceleration = 50;
        return type;
    }
    // Spawned with the slow type so that a speed step is 5, which the snap cases below depend on.
    Ship* ship = spawn(0, 0, slowType());
    // Created without an order name or an escort list, so only the Steering calls under test touch
    // its controls.
    std::shared_ptr<AIController> controller = AIController::Create(ship, 0, "", nullptr);
};

// SetSpeed only sets the throttle unless the gap is within one step: 100 toward 110 is a gap of
// 10, more than the step of 5, so the throttle is 1 and the speed stays 100; 100 toward 103 is a
// gap of 3, so the speed snaps to 103 and the throttle stays 0.
TEST_F(SteeringTest, SetSpeedThrottlesTowardTheWantedSpeedAndSnapsWithinOneStep) {
    const struct {
        float speed;
        int wanted;
        int throttle;
        float speedAfter;
    } cases[] = {
        {100, 103, 0, 103}, {100, 110, 1, 100}, {100, 90, -1, 100}, {100, 97, 0, 97},
        {100, 100, 0, 100}, {52, 48, 0, 48},  // below the type's minimum speed of 50: the snap ignores it
        {149, 153, 0, 153},                   // above the maximum of 150 likewise
    };
    // ResetControls clears the flags of the previous case, so each case's throttle comes from its
    // own SetSpeed call alone.
    for (const auto& c : cases) {
        ship->speed = c.speed;
        controller->ResetControls();
        Steering::SetSpeed(*controller, c.wanted);
        EXPECT_EQ(controller->throttle, c.throttle) << c.speed << " toward " << c.wanted;
        EXPECT_EQ(ship->speed, c.speedAfter) << c.speed << " toward " << c.wanted;
    }
}

// TurnTo never changes the heading's angle itself; it only sets steer and wraps the stored
// heading. 10 toward 350 is 20 degrees to the left, so steer is -1, and the exact half-turn from 0
// to 180 goes the positive way. 725 loses a single 360 and becomes 365, which is not taken as
// equal to 5.
TEST_F(SteeringTest, TurnToTurnsTheShorterWayAndWrapsTheShipsHeading) {
    const struct {
        float heading, wanted;
        int steer;
        float headingAfter;
    } cases[] = {
        {10, 350, -1, 10},  {350, 10, 1, 350}, {0, 180, 1, 0},     {180, 0, -1, 180},
        {100, 90, -1, 100}, {90, 100, 1, 90},  {20, 200, 1, 20},   {200, 20, -1, 200},
        {45, -90, -1, 45},  {370, 10, 0, 10},  {-10, 350, 0, 350}, {725, 5, 1, 365},  // one wrap only
        {10, 10, 0, 10},
    };
    for (const auto& c : cases) {
        ship->heading = c.heading;
        // A zero turn rate keeps the easing rule of the next test out of these cases.
        ship->turnRate = 0;
        controller->ResetControls();
        Steering::TurnTo(*controller, c.wanted);
        EXPECT_EQ(controller->steer, c.steer) << c.heading << " toward " << c.wanted;
        EXPECT_EQ(ship->heading, c.headingAfter) << c.heading << " toward " << c.wanted;
    }
}

// With a gap of 1 degree at 0.1 s a frame, a rate of 60 halved to 30 still turns 30 x 0.1 = 3
// degrees, past the gap, so steering stops and the rate is halved; a rate of 10 gives 0.5 degrees,
// so the ship keeps steering and the rate is left alone.
TEST_F(SteeringTest, TurnToEasesTheTurnRateOffNearTheWantedHeading) {
    const struct {
        float turnRate;
        int steer;
        float turnRateAfter;
    } cases[] = {
        {60, 0, 30},    // half the rate would carry it 3 degrees past a 1 degree gap
        {-60, 0, -30},  // whichever way it turns
        {10, 1, 10},    // 0.5 degrees: not past the gap, so it keeps steering
        {-10, 1, -10},
    };
    for (const auto& c : cases) {
        ship->heading = 100;
        ship->turnRate = c.turnRate;
        controller->ResetControls();
        Steering::TurnTo(*controller, 101);
        EXPECT_EQ(controller->steer, c.steer) << c.turnRate;
        EXPECT_EQ(ship->turnRate, c.turnRateAfter) << c.turnRate;
    }
}

// The direction to (-100, -103) is atan2 of -103 over -100, which is -134.15 and 225.85 once
// wrapped. Truncated, it is 225, so a heading of exactly 225 is left alone.
TEST_F(SteeringTest, TurnToPointAndTurnAwayFromTruncateTheDirectionBeforeWrappingIt) {
    // Points at directions 225.85 and -45.85 from the ship at (0, 0); a ship already on
    // the asked-for heading is not steered, one a degree off is.
    const struct {
        int x, y;
        bool away;
        float heading;
        int steer;
    } cases[] = {
        {-100, -103, false, 225, 0}, {-100, -103, false, 226, -1},
        {100, -103, false, 315, 0},  {100, -103, false, 314, 1},  // -45, not -46
        {0, 0, false, 90, 0},        {0, 0, true, 270, 0},        // on the point: toward 90
        {100, 0, true, 180, 0},      {100, 0, true, 540, 0},      // the heading is wrapped first
        {-100, -103, true, 45, 0},   {-100, -103, true, 46, -1},  // 405.85 wraps to 45.85
    };
    for (const auto& c : cases) {
        ship->heading = c.heading;
        ship->turnRate = 0;
        controller->ResetControls();
        // TurnAwayFrom aims 180 degrees from the point: (100, 0) lies at 0, so the ship is left
        // alone only when its heading is 180.
        if (c.away)
            Steering::TurnAwayFrom(*controller, c.x, c.y);
        else
            Steering::TurnToPoint(*controller, c.x, c.y);
        EXPECT_EQ(controller->steer, c.steer)
            << c.x << "," << c.y << (c.away ? " away" : "") << " at " << c.heading;
    }
}

// A controller without a ship takes every steering call without effect; all four flags stay zero.
TEST_F(SteeringTest, WithoutAShipNothingIsSteered) {
    const auto shipless = AIController::Create(nullptr, 0, "", nullptr);
    Steering::SetSpeed(*shipless, 500);
    Steering::TurnTo(*shipless, 90);
    Steering::TurnToPoint(*shipless, 100, 100);
    Steering::TurnAwayFrom(*shipless, 100, 100);
    EXPECT_EQ(flagsOf(*shipless), (Flags{0, 0, 0, 0}));
}

class OrderTest : public AIWorldTest {
protected:
    // The controller's ship, heading 0 at (0, 0), and a ship of the other side to aim at.
    Ship* ship = spawn(0, 0);
    // Directly ahead of the controller's ship and out of the test gun's reach.
    Ship* enemy = spawn(1000, 0);
    // Side 1, the other side from the controllers the tests create on side 0.
    std::shared_ptr<AIController> enemyPilot = AIController::Create(enemy, 1, "", nullptr);
};

// Names must match exactly: a capital letter, a misspelling or a space instead of the hyphen gives
// null, as do an empty name and "idle". Each call makes a new order bound to the given controller.
TEST_F(OrderTest, EachOrderNameMakesAFreshOrderOfItsKindForTheController) {
    const auto controller = AIController::Create(ship, 0, "", nullptr);
    const struct {
        const char* name;
        const std::type_info& kind;
    } cases[] = {
        {"attack", typeid(AttackOrder)},
        {"convoy", typeid(ConvoyOrder)},
        {"escort", typeid(EscortOrder)},
        {"fly-to", typeid(FlyToOrder)},
    };
    for (const auto& c : cases) {
        const auto order = CreateNamedOrder(c.name, *controller);
        ASSERT_NE(order, nullptr) << c.name;
        EXPECT_EQ(typeid(*order), c.kind) << c.name;
        EXPECT_EQ(order->controller, controller.get());
        EXPECT_NE(order, CreateNamedOrder(c.name, *controller)) << "a new one each time";
    }
    for (const char* unknown : {"", "Attack", "atack", "fly to", "idle"})
        EXPECT_EQ(CreateNamedOrder(unknown, *controller), nullptr) << unknown;
}

// A controller without an escort list gives the escort order nothing to pick, so its escortee is
// null and its offsets stay 0.
TEST_F(OrderTest, ANewOrderStartsFromItsInitialState) {
    const auto controller = AIController::Create(ship, 0, "", nullptr);
    const auto attack = AttackOrder::Create(*controller);
    EXPECT_EQ(attack->phase, 1);
    EXPECT_EQ(attack->primaryBurstTimer, 1.0f);
    EXPECT_EQ(attack->secondaryBurstTimer, 1.0f);
    EXPECT_EQ(attack->primaryPauseTimer, 0.0f);
    EXPECT_EQ(attack->secondaryPauseTimer, 0.0f);

    const auto escort = EscortOrder::Create(*controller);
    EXPECT_EQ(escort->escortee, nullptr) << "no escort list";
    EXPECT_EQ(escort->state, "inflight");
    EXPECT_EQ(escort->longestHold, 16.0f);
    EXPECT_EQ(escort->shortestHold, 7.0f);
    EXPECT_EQ(escort->nearestOffset, 70);
    EXPECT_EQ(escort->farthestOffset, 140);
    EXPECT_EQ(escort->arrivalRadius, 100);
    EXPECT_EQ(escort->holdTimer, 0.0f);
    EXPECT_EQ(escort->arrived, 0);
    EXPECT_EQ(escort->offsetX, 0);
    EXPECT_EQ(escort->offsetY, 0);
}

// Checks that the order ran within the very Update that created it: the throttle is already 1 and
// the speed already raised.
TEST_F(OrderTest, AControllerCreatedForAnAttackAttacksInItsFirstFrame) {
    const auto controller = AIController::Create(ship, 0, "attack", nullptr);
    controller->target = enemy;
    controller->Update();
    ASSERT_EQ(typeid(*controller->order), typeid(AttackOrder));
    EXPECT_EQ(controller->activeOrder, "attack");
    EXPECT_EQ(controller->throttle, 1) << "the idle order would have left the throttle alone";
    EXPECT_FLOAT_EQ(ship->speed, 60) << "and the ship accelerated in that same frame";
}

// SwitchOrder with the name of the running order keeps the same object with its altered phase and
// timer; switching to escort and back builds a new attack order with phase 1 and a burst timer of
// 1.0.
TEST_F(OrderTest, SwitchingAwayAndBackMakesAFreshOrderButRepeatingTheNameKeepsIt) {
    std::list<Ship*> convoy{enemy};
    const auto controller = AIController::Create(ship, 0, "attack", &convoy);
    // With the target behind, no weapon is aimed, so the burst timers are not touched before the
    // test changes them.
    enemy->x = -1000;  // behind: no weapon is aimed, so the burst timers stay as they start
    controller->target = enemy;
    controller->Update();
    const auto first = std::dynamic_pointer_cast<AttackOrder>(controller->order);
    ASSERT_NE(first, nullptr);
    first->phase = 2;
    first->primaryBurstTimer = 0.3f;

    controller->SwitchOrder();
    EXPECT_EQ(controller->order, first) << "the same name keeps the running order and its state";
    EXPECT_EQ(first->phase, 2);

    controller->wantedOrder = "escort";
    controller->Update();
    EXPECT_EQ(typeid(*controller->order), typeid(EscortOrder));

    controller->wantedOrder = "attack";
    controller->Update();
    const auto second = std::dynamic_pointer_cast<AttackOrder>(controller->order);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->phase, 1);
    EXPECT_EQ(second->primaryBurstTimer, 1.0f);
}

// The weapons are given no reach, yet both fire: this order fires without looking at range or arc.
TEST_F(OrderTest, TheConvoyOrderCruisesAtFullThrottleWithBothWeaponsOn) {
    const auto primary = std::make_shared<TestGun>(0, 0.5f);
    const auto secondary = std::make_shared<TestGun>(0, 0.5f);
    arm(*ship, primary, secondary);
    const auto controller = AIController::Create(ship, 0, "convoy", nullptr);
    ship->heading = 30;
    controller->Update();
    EXPECT_EQ(flagsOf(*controller), (Flags{1, 0, 1, 1}));
    EXPECT_FLOAT_EQ(ship->speed, 60);
    EXPECT_EQ(ship->heading, 30) << "a convoy ship never turns";
    EXPECT_EQ(primary->shots, 1);
    EXPECT_EQ(secondary->shots, 1);
}

// The enemy is removed so that only this controller's ship moves in world->Update.
TEST_F(OrderTest, FlyToHeadsForItsPointAtFullThrottleAndFliesOnPastIt) {
    world->ships.remove(enemy);
    const auto controller = enlist(AIController::Create(ship, 0, "fly-to", nullptr));
    controller->flyToX = 0.9f;  // truncated: the goal is (0, 500)
    controller->flyToY = 500.7f;
    world->Update();
    EXPECT_EQ(flagsOf(*controller), (Flags{1, 1, 0, 0})) << "the point lies to the right";

    frameTime = 1.0f / 60;
    double nearest = 1e9;
    // Twenty seconds at 60 frames a second; the nearest distance to (0, 500) is kept because the
    // ship flies past the point and on.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        world->Update();
        EXPECT_EQ(controller->throttle, 1);
        nearest = std::min(nearest, std::hypot(double{ship->x}, ship->y - 500.0));
    }
    EXPECT_LT(nearest, 15);
    EXPECT_EQ(ship->speed, 150) << "it never stops by itself";
}

// The convoy ships all cruise at 60; the last one, at (500, 500), is the one most tests guard, so
// with the offset (100, 0) the formation point is (600, 500).
class EscortOrderTest : public OrderTest {
protected:
    void SetUp() override {
        OrderTest::SetUp();
        convoy = {spawn(-500, -500), spawn(1000, 0), spawn(500, 500)};
        for (Ship* convoyShip : convoy) convoyShip->speed = 60;
    }

    // An escort order that flies beside the given ship, with the formation point at
    // (100, 0) from it, set without random draws.
    std::shared_ptr<EscortOrder> orderBeside(Ship* guarded) {
        // The controller is created without an escort list, so EscortOrder::Create picks nothing
        // and uses no random draws; the list, escortee and offset are then set by hand.
        controller = AIController::Create(ship, 0, "", nullptr);
        auto order = EscortOrder::Create(*controller);
        controller->escortList = &convoy;
        controller->order = order;
        order->escortee = guarded;
        order->offsetX = 100;
        order->offsetY = 0;
        return order;
    }

    // Runs the controller's frame and gives the flags it set.
    Flags frame() {
        controller->Update();
        return flagsOf(*controller);
    }

    std::list<Ship*> convoy;
    std::shared_ptr<AIController> controller;
};

// The draws choose the ship (1 to 3), the distance (70 to 140), an angle added to that ship's
// heading (15 to 90) and whether to add 180. In the first case 30 + 15 + 180 = 225 degrees at 70
// px gives about -49.5 on each axis, truncated to -49. In the last case 720.5 + 45 is truncated to
// 765, which points the same way as 45.
TEST_F(EscortOrderTest, APickTakesARandomShipAndAFormationPointBesideOrBehindIt) {
    const struct {
        int n, distance, clockwise, reversed;
        float heading;
        int offsetX, offsetY;
    } cases[] = {
        {2, 70, 15, 1, 30, -49, -49},  // 225 degrees
        {3, 140, 90, 0, 0, 0, 140},    // 90 degrees: straight down the screen
        {1, 100, 45, 0, 0, 70, 70},
        {1, 100, 45, 0, 720.5f, 70, 70},  // 765.5 truncated to 765
    };
    for (const auto& c : cases) {
        Ship* expected = *std::next(convoy.begin(), c.n - 1);
        expected->heading = c.heading;
        scriptRandomDraws({drawGiving(c.n, 1, 3), drawGiving(c.distance, 70, 140),
                           drawGiving(c.clockwise, 15, 90), drawGiving(c.reversed, 0, 1)});
        const auto controller = AIController::Create(ship, 0, "", &convoy);
        const auto order = EscortOrder::Create(*controller);
        EXPECT_EQ(order->escortee, expected) << c.n;
        EXPECT_EQ(order->offsetX, c.offsetX) << c.n << " at " << c.heading;
        EXPECT_EQ(order->offsetY, c.offsetY) << c.n << " at " << c.heading;
    }
}

// Both an empty list and no list at all leave the order with nothing to escort, so it sets no
// controls, frame after frame.
TEST_F(EscortOrderTest, AnEscortListWithoutShipsGivesNoEscorteeAndNoFlags) {
    std::list<Ship*> empty;
    for (std::list<Ship*>* list : {&empty, static_cast<std::list<Ship*>*>(nullptr)}) {
        const auto controller = AIController::Create(ship, 0, "escort", list);
        for (int i = 0; i < 5; ++i) {
            controller->Update();
            EXPECT_EQ(flagsOf(*controller), (Flags{0, 0, 0, 0}));
        }
        EXPECT_EQ(std::dynamic_pointer_cast<EscortOrder>(controller->order)->escortee, nullptr);
    }
}

// At (-400, 500) the ship is 1000 px from (600, 500), straight along its heading of 0. The wanted
// speed is 60 + 1000 x 0.2 + 30 = 290, so from 100 it opens the throttle and does not steer.
TEST_F(EscortOrderTest, FarFromItsPointItHeadsThereFasterTheFartherItIs) {
    const auto order = orderBeside(convoy.back());  // point (600, 500)
    ship->x = -400;
    ship->y = 500;
    ship->speed = 100;
    EXPECT_EQ(frame(), (Flags{1, 0, 0, 0})) << "dead ahead, well below 60 + 1000 x 0.2 + 30";

    // Facing 90, it must turn back toward 0; at 285 the speed is within a step of 290, so it snaps
    // to 290 and the throttle stays 0.
    ship->heading = 90;
    ship->speed = 285;
    EXPECT_EQ(frame(), (Flags{0, -1, 0, 0}));
    EXPECT_EQ(ship->speed, 290) << "one step short of 290: snapped";
    EXPECT_EQ(order->arrived, 0);
    EXPECT_EQ(order->state, "inflight");
}

// 50 px is inside the arrival radius of 100, so arrived is set, and the ship brakes from 100
// toward the escortee's 60.
TEST_F(EscortOrderTest, OnArrivalItMatchesTheEscorteeAndThenHoldsWithoutFlags) {
    const auto order = orderBeside(convoy.back());
    convoy.back()->heading = 30;
    ship->x = 650;  // 50 px from the point
    ship->y = 500;
    ship->speed = 100;
    ship->heading = 30;
    EXPECT_EQ(frame(), (Flags{-1, 0, 0, 0})) << "matching the escortee's speed of 60";
    EXPECT_EQ(order->arrived, 1);
    EXPECT_EQ(order->state, "inflight");

    ship->x = 5000;  // fallen far behind: arrived still holds, so it keeps matching
    ship->heading = 20;
    ship->speed = 60;
    // The heading of 20 against the escortee's 30 gives steer 1, and the speed already matches 60,
    // so the throttle stays 0.
    EXPECT_EQ(frame(), (Flags{0, 1, 0, 0}));
    EXPECT_EQ(order->arrived, 1);

    ship->heading = 30.1f;
    ship->turnRate = 0;
    // Within 0.1 degrees of 30 the order switches to holding, but it has already steered in this
    // frame.
    EXPECT_EQ(frame(), (Flags{0, -1, 0, 0})) << "still steered in the frame in which it matches";
    EXPECT_EQ(order->state, "holding position");

    order->holdTimer = 0.25f;
    ship->heading = 200;
    ship->speed = 10;
    // Two frames of 0.1 s take the hold timer from 0.25 to 0.05, with no controls set while
    // holding, whatever the ship's heading or speed.
    EXPECT_EQ(frame(), (Flags{0, 0, 0, 0}));
    EXPECT_EQ(frame(), (Flags{0, 0, 0, 0}));
    EXPECT_EQ(order->state, "holding position");
    EXPECT_FLOAT_EQ(order->holdTimer, 0.05f);

    // In order: a hold of 9 seconds from 7 to 16, the second convoy ship, then zero draws for the
    // distance, the angle and the flip.
    scriptRandomDraws({drawGiving(9, 7, 16), drawGiving(2, 1, 3), 0, 0, 0});
    EXPECT_NE(frame(), (Flags{0, 0, 0, 0})) << "the hold ran out: it flies to a fresh point at once";
    EXPECT_EQ(order->state, "inflight");
    EXPECT_EQ(order->holdTimer, 9);
    EXPECT_EQ(order->arrived, 0);
    EXPECT_EQ(order->escortee, *std::next(convoy.begin()));
}

TEST_F(EscortOrderTest, HoldingComparesWithTheEscorteesWrappedHeading) {
    const auto order = orderBeside(convoy.back());
    convoy.back()->heading = 370;
    ship->x = 600;
    ship->y = 500;
    ship->speed = 60;
    ship->heading = 10;
    frame();
    EXPECT_EQ(order->state, "holding position");
}

// Health 0 ends the hold, although 10 seconds remain. The draws give a hold of 16 and the third
// ship, at 70 px and 90 degrees from its heading of 0 with no flip, which puts the formation point
// at (0, 70).
TEST_F(EscortOrderTest, TheEscorteesDeathForcesAFreshPickAtOnce) {
    const auto order = orderBeside(convoy.front());
    order->state = "holding position";
    order->holdTimer = 10;
    order->arrived = 1;
    convoy.front()->health = 0;
    scriptRandomDraws({drawGiving(16, 7, 16), drawGiving(3, 1, 3), drawGiving(70, 70, 140),
                       drawGiving(90, 15, 90), drawGiving(0, 0, 1)});
    frame();
    EXPECT_EQ(order->escortee, convoy.back());
    EXPECT_EQ(order->state, "inflight");
    EXPECT_EQ(order->holdTimer, 16);
    EXPECT_EQ(order->arrived, 0);
    EXPECT_EQ(order->offsetX, 0);
    EXPECT_EQ(order->offsetY, 70);
}

// The freighter's type allows 40 to 80, and it cruises at its maximum of 80 on a convoy order. The
// escort starts off to one side, facing away, and has 30 seconds to reach holding.
TEST_F(EscortOrderTest, AnEscortSettlesIntoFormationBesideAMovingConvoyShip) {
    auto slowType = cutterType();
    slowType->minSpeed = 40;
    slowType->maxSpeed = 80;
    Ship* freighter = spawn(0, 0, slowType);
    freighter->speed = 80;
    enlist(AIController::Create(freighter, 0, "convoy", nullptr));
    std::list<Ship*> guarded{freighter};
    ship->x = -300;
    ship->y = 400;
    ship->heading = 200;
    const auto escort = enlist(AIController::Create(ship, 0, "escort", &guarded));

    frameTime = 1.0f / 60;
    bool held = false;
    for (int frame = 0; frame < 60 * 30 && !held; ++frame) {
        world->Update();
        const auto order = std::dynamic_pointer_cast<EscortOrder>(escort->order);
        ASSERT_NE(order, nullptr);
        if (order->state != "holding position") continue;
        held = true;
        EXPECT_NEAR(ship->speed, 80, 0.1);
        EXPECT_NEAR(ship->heading, 0, 0.5) << "matched within 0.2, then turned on for the rest of the frame";
        const double offFormation =
            std::hypot(freighter->x + order->offsetX - ship->x, freighter->y + order->offsetY - ship->y);
        EXPECT_LT(offFormation, 100);
    }
    EXPECT_TRUE(held);
}

class AttackOrderTest : public OrderTest {
protected:
    // SwitchOrder installs the attack order before the first frame, so order() can cast to it at
    // once.
    void SetUp() override {
        OrderTest::SetUp();
        arm(*ship, gun);
        controller->target = enemy;
        controller->SwitchOrder();
    }
    void place(float x, float y) {
        enemy->x = x;
        enemy->y = y;
    }
    Flags frame() {
        controller->Update();
        return flagsOf(*controller);
    }
    AttackOrder& order() { return dynamic_cast<AttackOrder&>(*controller->order); }

    // A reach of 400 puts the braking distance at 0.8 x 400 = 320 px and lets the ship fire only
    // within 5 degrees of its heading.
    std::shared_ptr<TestGun> gun = std::make_shared<TestGun>(400, 5.0f);
    std::shared_ptr<AIController> controller = AIController::Create(ship, 0, "attack", nullptr);
};

TEST_F(AttackOrderTest, AMissingOrDeadTargetIsDroppedAndNothingIsDone) {
    enemy->health = 0;
    EXPECT_EQ(frame(), (Flags{0, 0, 0, 0}));
    EXPECT_EQ(controller->target, nullptr);
    EXPECT_EQ(frame(), (Flags{0, 0, 0, 0}));
    EXPECT_EQ(gun->shots, 0);
    EXPECT_EQ(ship->heading, 0);
}

// The phase is set before each case, so every row is one frame on its own. At 300 px the target is
// within 320, so the ship brakes and fires. At 150 px, inside 200, it turns away in phase 2 at
// full throttle. At exactly 200 it enters phase 2 and comes round to phase 1 within the same
// frame.
TEST_F(AttackOrderTest, ItClosesInBrakesWithinRangeBreaksAwayInside200PxAndComesRound) {
    const struct {
        float x, y;
        int phaseBefore;
        Flags flags;
        int phaseAfter;
    } cases[] = {
        {1000, 0, 1, {1, 0, 0, 0}, 1},    // dead ahead but out of reach: full throttle
        {1000, 300, 1, {1, 1, 0, 0}, 1},  // off to the right, not aimed
        {300, 0, 1, {-1, 0, 1, 0}, 1},    // within 0.8 of 400: brakes and fires
        {150, 0, 1, {1, 1, 1, 0}, 2},     // inside 200: turns away at once, at full throttle
        {150, 0, 2, {1, 1, 1, 0}, 2},
        {250, 0, 2, {1, 1, 1, 0}, 1},   // 200 px off again: comes round next frame
        {200, 0, 1, {1, 1, 1, 0}, 1},   // exactly 200: both switches in one frame
        {-150, 0, 2, {1, 0, 0, 0}, 2},  // behind it while breaking away: keeps going
    };
    for (const auto& c : cases) {
        place(c.x, c.y);
        ship->heading = 0;
        ship->turnRate = 0;
        order().phase = c.phaseBefore;
        EXPECT_EQ(frame(), c.flags) << c.x << "," << c.y << " in phase " << c.phaseBefore;
        EXPECT_EQ(order().phase, c.phaseAfter) << c.x << "," << c.y << " in phase " << c.phaseBefore;
    }
}

// The three scripted real draws are the only randomness in the bursts; the shot count equals the
// 15 ones in the expected list, so every flagged frame reached the weapon.
TEST_F(AttackOrderTest, AnAimedWeaponFiresInBurstsWithPausesBetween) {
    place(300, 0);
    scriptRandomDraws({realDrawGiving(1.25, 1, 2), realDrawGiving(0.35, 0, 1), realDrawGiving(1.5, 1, 2)});
    std::vector<int> fired;
    for (int i = 0; i < 18; ++i) fired.push_back(frame().firePrimary);
    const std::vector<int> expected{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1};
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(gun->shots, 15) << "every flagged frame reaches the weapon";
}

// The target lies at a bearing of 359. A heading of 1 is only 2 degrees off, but the difference
// taken is |1 - 359| = 358, more than the arc of 3, so the gun does not fire; a heading of 355 is
// 4 off and does not fire either.
TEST_F(AttackOrderTest, TheArcIsAPlainDifferenceSoATargetAcrossZeroIsNotAimedAt) {
    const double bearing = -1.0 * std::acos(-1.0) / 180;
    place(static_cast<float>(300 * std::cos(bearing)),
          static_cast<float>(300 * std::sin(bearing)));  // at 359
    gun = std::make_shared<TestGun>(400, 3.0f);
    arm(*ship, gun);
    const struct {
        float heading;
        int fire;
    } cases[] = {{1, 0}, {358, 1}, {355, 0}, {-1, 1}};  // -1 is wrapped to 359 first
    for (const auto& c : cases) {
        ship->heading = c.heading;
        EXPECT_EQ(frame().firePrimary, c.fire) << c.heading;
    }
}

// While the target is 90 degrees off the nose, neither burst timer moves from its starting value.
TEST_F(AttackOrderTest, BurstTimersRunOnlyWhileTheWeaponIsAimed) {
    place(0, 300);  // 90 degrees off the nose
    for (int i = 0; i < 30; ++i) EXPECT_EQ(frame().firePrimary, 0);
    EXPECT_EQ(order().primaryBurstTimer, 1.0f);
    EXPECT_EQ(order().primaryPauseTimer, 0.0f);

    ship->heading = 90;
    ship->turnRate = 0;
    // Aimed at a target beyond the reach of 400, so the timers run and take the scripted 1.5, but
    // the weapon is not fired.
    place(0, 1000);  // aimed but out of reach: the timers run, nothing is fired
    scriptRandomDraws({realDrawGiving(1.5, 1, 2)});
    EXPECT_EQ(frame().firePrimary, 0);
    EXPECT_FLOAT_EQ(order().primaryBurstTimer, 1.5f);
}

// At 500 px the short gun is out of reach and does not brake the ship, while the long gun, within
// its 1000, fires as the secondary.
TEST_F(AttackOrderTest, EachWeaponReachesAsFarAsItsOwnRange) {
    const auto shortGun = std::make_shared<TestGun>(100, 5.0f);
    const auto longGun = std::make_shared<TestGun>(1000, 5.0f);
    arm(*ship, shortGun, longGun);
    place(500, 0);
    EXPECT_EQ(frame(), (Flags{1, 0, 0, 1})) << "the secondary fires; only the primary's reach brakes";
    EXPECT_EQ(longGun->shots, 1);

    arm(*ship, nullptr, longGun);
    EXPECT_EQ(frame(), (Flags{1, 0, 0, 1})) << "without a primary nothing brakes";

    arm(*ship, nullptr, nullptr);
    place(100, 0);
    // At 100 px, inside 200, an unarmed ship still breaks away at full throttle.
    EXPECT_EQ(frame(), (Flags{1, 1, 0, 0})) << "an unarmed ship still makes its runs";
}

// Without a ship no controls are set, but the target is still dropped once its health falls to 0
// or below.
TEST_F(AttackOrderTest, WithoutAShipTheOrderOnlyLooksAfterItsTarget) {
    const auto shipless = AIController::Create(nullptr, 0, "attack", nullptr);
    shipless->target = enemy;
    shipless->Update();
    EXPECT_EQ(flagsOf(*shipless), (Flags{0, 0, 0, 0}));
    EXPECT_EQ(shipless->target, enemy);
    enemy->health = -5;
    shipless->Update();
    EXPECT_EQ(shipless->target, nullptr);
}

TEST_F(AttackOrderTest, AnAttackerMakesRepeatedFiringRunsOnAStationaryShip) {
    enlist(controller);
    enemy->x = 900;
    enemy->y = 400;
    enemy->speed = 0;
    frameTime = 1.0f / 60;
    std::vector<int> phases;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        world->Update();
        // A phase is recorded only when it differs from the last one, so the list holds the
        // sequence of runs.
        if (phases.empty() || order().phase != phases.back()) phases.push_back(order().phase);
        const double distance = std::hypot(enemy->x - ship->x, enemy->y - ship->y);
        if (controller->firePrimary == 1) {
            // Firing must stay within the 320 px braking distance, with 5 px allowed for the
            // ship's movement within a frame.
            EXPECT_LE(distance, 400 * 0.8 + 5) << "fired out of reach";
        }
    }
    EXPECT_GE(phases.size(), 5u) << "approach, break away, approach, break away, approach";
    EXPECT_GT(gun->shots, 10);
}

}  // namespace
