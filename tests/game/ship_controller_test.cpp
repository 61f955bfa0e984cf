/*
 * Drives ShipController and its player and AI subclasses against an armed cutter whose two weapons
 * are replaced by recorders, so every shot fired appears as a line in a shared log. The base
 * controller turns its throttle, steer and fire flags into actions on its ship on each Update.
 * PlayerController fills those flags from keys pushed through SDL's event queue. AIController
 * clears them, lets its current Order set them, then drives the ship. Each case checks the turn
 * rate, speed and log after one 0.1 second frame.
 */
#include "game/world/ship_controller.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <list>
#include <memory>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "control_flags.h"
#include "game/datafiles/user_settings.h"
#include "game/frame_time.h"
#include "game/weapons/weapon_factory.h"
#include "game/world/ai_controller.h"
#include "game/world/player_controller.h"
#include "game/world/ship.h"
#include "game/world/world.h"
#include "platform/display.h"
#include "platform/input.h"
#include "support/program_state.h"
#include "support/sdl_events.h"
#include "test_ships.h"

namespace {

using Log = std::vector<std::string>;

class ControllerTest : public ProgramStateTest {
protected:
    // A 0.1 second frame gives the cutter one turning step of 18 and one throttle step of 10,
    // which every expectation below is built from. Both slots are emptied first so that the two
    // recorders become the primary and secondary weapons.
    void SetUp() override {
        frameTime = 0.1f;
        ship->weapons.clear();
        ship->primaryWeapon = ship->secondaryWeapon = nullptr;
        ship->AddWeapon(std::make_shared<RecordingWeapon>(log, "primary"));
        ship->AddWeapon(std::make_shared<RecordingWeapon>(log, "secondary"));
        ship->speed = 100;
    }

    Log log;
    std::shared_ptr<World> world = World::Create();
    std::shared_ptr<Ship> ship = WeaponFactory::CreateArmedShip(0, 0, cutterType(), world.get());
};

TEST_F(ControllerTest, EachFlagDrivesItsShipOperation) {
    // Starting from turn rate 0 and speed 100, steer -1 gives one left step (-18), throttle 1
    // gives one acceleration step (110) and throttle -1 gives one deceleration step (90).
    const struct {
        Flags flags;
        float turnRate, speed;
        Log fired;
    } cases[] = {
        {{0, -1, 0, 0}, -18, 100, {}},
        {{0, 1, 0, 0}, 18, 100, {}},
        {{1, 0, 0, 0}, 0, 110, {}},
        {{-1, 0, 0, 0}, 0, 90, {}},
        {{0, 0, 1, 0}, 0, 100, {"fire primary"}},
        {{0, 0, 0, 1}, 0, 100, {"fire secondary"}},
        {{1, -1, 1, 1}, -18, 110, {"fire primary", "fire secondary"}},
        {{2, 2, 2, -1}, 0, 100, {}},  // other values do nothing
    };
    for (const auto& c : cases) {
        ShipController controller;
        controller.ship = ship.get();
        // Copies the case's four flags into the controller in one assignment through a tuple of
        // references.
        std::tie(controller.throttle, controller.steer, controller.firePrimary, controller.fireSecondary) =
            std::tuple(c.flags.throttle, c.flags.steer, c.flags.firePrimary, c.flags.fireSecondary);
        // Every case reuses the same ship, so its turn rate, speed and the log are reset before
        // each frame.
        ship->turnRate = 0;
        ship->speed = 100;
        log.clear();
        controller.Update();
        EXPECT_FLOAT_EQ(ship->turnRate, c.turnRate) << c.flags;
        EXPECT_FLOAT_EQ(ship->speed, c.speed) << c.flags;
        EXPECT_EQ(log, c.fired) << c.flags;
    }
}

TEST_F(ControllerTest, AMissingOrDeadShipIsNotDriven) {
    ShipController driverless;
    // With no ship set, Update must return without acting, even though every flag asks for action.
    driverless.throttle = driverless.steer = driverless.firePrimary = driverless.fireSecondary = 1;
    driverless.Update();

    // The copy keeps all four flags at 1, so only health 0 holds back the speed change, turn and
    // fire that would otherwise follow.
    ShipController controller = driverless;
    controller.ship = ship.get();
    ship->health = 0;
    controller.Update();
    EXPECT_EQ(ship->speed, 100);
    EXPECT_EQ(ship->turnRate, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(ControllerTest, ResetControlsClearsTheFlagsButNotRetirement) {
    ShipController controller;
    controller.throttle = controller.steer = controller.firePrimary = controller.fireSecondary = 1;
    controller.retired = 1;
    controller.ResetControls();
    EXPECT_EQ(flagsOf(controller), (Flags{0, 0, 0, 0}));
    EXPECT_EQ(controller.retired, 1);
}

TEST_F(ControllerTest, CreatingAControllerLinksTheShipBack) {
    // Create points the ship's controller back at the new controller, so a second controller for
    // the same ship takes it over. A null ship is accepted and stays null.
    const auto player = PlayerController::Create(ship.get(), 0);
    EXPECT_EQ(player->ship, ship.get());
    EXPECT_EQ(ship->controller, player.get());
    EXPECT_EQ(player->team, 0);

    const auto ai = AIController::Create(ship.get(), 1, "convoy", nullptr);
    EXPECT_EQ(ship->controller, ai.get()) << "the latest controller drives it";
    EXPECT_EQ(ai->team, 1);
    EXPECT_EQ(player->ships, nullptr);
    EXPECT_EQ(ai->retired, 0);
    EXPECT_EQ(flagsOf(*ai), (Flags{0, 0, 0, 0}));

    EXPECT_EQ(PlayerController::Create(nullptr, 0)->ship, nullptr);
    EXPECT_EQ(AIController::Create(nullptr, 1, "attack", nullptr)->ship, nullptr);
}

// The player's controller reads the keyboard: keys are held by pushing real key events
// through the platform's event pump.
class PlayerControllerTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        pollSystem();  // starts the event queue
        // Built after the base SetUp, so it controls the ship that already carries the recording
        // weapons.
        player = PlayerController::Create(ship.get(), 0);
    }

    // Releases the previous case's keys before pressing the new ones in list order, then pumps the
    // queue. Press order matters because the later of two opposed keys wins.
    void hold(std::initializer_list<SDL_Scancode> keys) {
        release();
        for (SDL_Scancode key : keys) pushKey(key, true);
        pollSystem();
        held_ = keys;
    }
    // Sends a key-up for each key still held and pumps the queue, so no key leaks into the next
    // hold.
    void release() {
        for (SDL_Scancode key : held_) pushKey(key, false);
        pollSystem();
        held_.clear();
    }

    std::shared_ptr<PlayerController> player;

private:
    std::vector<SDL_Scancode> held_;
};

TEST_F(PlayerControllerTest, TheDefaultKeysSetTheFlagsAndTheLaterOfTwoOpposedKeysWins) {
    // LEFT then RIGHT steers right, and UP then DOWN slows down: when keys conflict, press order
    // decides, not which key it is.
    const struct {
        std::initializer_list<SDL_Scancode> keys;
        Flags flags;
    } cases[] = {
        {{SDL_SCANCODE_LEFT}, {0, -1, 0, 0}},
        {{SDL_SCANCODE_RIGHT}, {0, 1, 0, 0}},
        {{SDL_SCANCODE_UP}, {1, 0, 0, 0}},
        {{SDL_SCANCODE_DOWN}, {-1, 0, 0, 0}},
        {{SDL_SCANCODE_SPACE}, {0, 0, 1, 0}},
        {{SDL_SCANCODE_LCTRL}, {0, 0, 0, 1}},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, {0, 1, 0, 0}},
        {{SDL_SCANCODE_UP, SDL_SCANCODE_DOWN}, {-1, 0, 0, 0}},
        {{SDL_SCANCODE_UP, SDL_SCANCODE_LEFT, SDL_SCANCODE_SPACE, SDL_SCANCODE_LCTRL}, {1, -1, 1, 1}},
        {{}, {0, 0, 0, 0}},  // last frame's flags do not linger
    };
    for (const auto& c : cases) {
        hold(c.keys);
        player->Update();
        EXPECT_EQ(flagsOf(*player), c.flags);
    }
}

TEST_F(PlayerControllerTest, HeldKeysDriveTheShipInTheSameFrame) {
    // LEFT comes before RIGHT and UP before DOWN, so the right turn (+18) and the deceleration
    // (100 to 90) win. SPACE alone fires the primary.
    hold({SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_SPACE});
    player->Update();
    EXPECT_FLOAT_EQ(ship->turnRate, 18) << "turns right";
    EXPECT_FLOAT_EQ(ship->speed, 90) << "decelerates";
    EXPECT_EQ(log, Log{"fire primary"});
}

TEST_F(PlayerControllerTest, RebindingAKeyMovesItsControl) {
    // After the left binding moves to A, the arrow key no longer steers and A steers left.
    userSettings.leftKey = 65;  // A
    hold({SDL_SCANCODE_LEFT});
    player->Update();
    EXPECT_EQ(player->steer, 0);
    hold({SDL_SCANCODE_A});
    player->Update();
    EXPECT_EQ(player->steer, -1);
}

TEST_F(PlayerControllerTest, ADeadShipsPlayerStillReadsTheKeysButNothingMoves) {
    ship->health = 0;
    hold({SDL_SCANCODE_UP, SDL_SCANCODE_SPACE});
    player->Update();
    EXPECT_EQ(flagsOf(*player), (Flags{1, 0, 1, 0}));
    EXPECT_EQ(ship->speed, 100);
    EXPECT_TRUE(log.empty());
}

// An order that steers right and notes the flags it found.
class SteerRight : public Order {
public:
    // Records the flags as the order finds them, then asks for a right turn. The AI test below
    // uses both to see what Update did before and after running the order.
    void Update() override {
        found = flagsOf(*controller);
        controller->steer = 1;
    }
    Flags found{};
};

TEST_F(ControllerTest, AnAIControllerStartsOnTheIdleOrderAndWantsTheNamedOne) {
    std::list<Ship*> convoy{ship.get()};
    const auto ai = AIController::Create(ship.get(), 0, "escort", &convoy);
    EXPECT_EQ(ai->wantedOrder, "escort");
    EXPECT_EQ(ai->activeOrder, "");
    EXPECT_EQ(ai->escortList, &convoy);
    EXPECT_EQ(ai->target, nullptr);
    EXPECT_EQ(ai->flyToX, 0);
    EXPECT_EQ(ai->flyToY, 0);
    ASSERT_NE(ai->order, nullptr);
    // The idle order is a plain Order, not a subclass. activeOrder stays empty while wantedOrder
    // holds the name given to Create.
    EXPECT_EQ(typeid(*ai->order), typeid(Order));
    EXPECT_EQ(ai->order->controller, ai.get());
}

TEST_F(ControllerTest, AnAIFrameClearsTheFlagsRunsTheOrderThenDrivesTheShip) {
    const auto ai = AIController::Create(ship.get(), 1, "", nullptr);
    auto order = std::make_shared<SteerRight>();
    order->controller = ai.get();
    ai->order = order;
    // These flags are set before Update, yet the order finds them all cleared. Because the order
    // only sets steer, the fire and throttle requests vanish and just the right turn of 18
    // remains.
    ai->throttle = ai->firePrimary = ai->fireSecondary = 1;
    ai->steer = -1;

    ai->Update();

    EXPECT_EQ(order->found, (Flags{0, 0, 0, 0}));
    EXPECT_EQ(flagsOf(*ai), (Flags{0, 1, 0, 0}));
    EXPECT_FLOAT_EQ(ship->turnRate, 18);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ai->order, order) << "the empty name it wants is the one it has";
}

TEST_F(ControllerTest, ANameThatStandsForNoOrderIsTakenButTheRunningOrderStays) {
    const auto ai = AIController::Create(ship.get(), 1, "atack", nullptr);
    const std::shared_ptr<Order> idle = ai->order;
    // After one Update the unmatched name becomes the active one, while the idle order object
    // stays unchanged.
    ai->Update();
    EXPECT_EQ(ai->activeOrder, "atack");
    EXPECT_EQ(ai->order, idle);

    ai->wantedOrder = "Attack";  // names are case-sensitive
    ai->SwitchOrder();
    EXPECT_EQ(ai->activeOrder, "Attack");
    EXPECT_EQ(ai->order, idle);
}

TEST_F(ControllerTest, AShipOnTheIdleOrderKeepsItsCourseWhileItsTurnRateDiesAway) {
    const auto ai = AIController::Create(ship.get(), 1, "", nullptr);
    ship->heading = 45;
    ship->turnRate = 60;
    // The idle order sets no flags. ship->Update then turns by the old rate (45 + 60 x 0.1 = 51)
    // and lowers the rate to 24, while speed stays at 100.
    ai->Update();
    ship->Update();
    EXPECT_EQ(flagsOf(*ai), (Flags{0, 0, 0, 0}));
    EXPECT_EQ(ship->speed, 100);
    EXPECT_FLOAT_EQ(ship->heading, 51);
    EXPECT_FLOAT_EQ(ship->turnRate, 24);
    EXPECT_EQ(ai->activeOrder, "");
}

}  // namespace
