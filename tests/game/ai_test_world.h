#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "game/frame_time.h"
#include "game/weapons/weapon_factory.h"
#include "game/world/ship.h"
#include "game/world/world.h"
#include "platform/random.h"
#include "support/program_state.h"
#include "test_ships.h"

// The r that makes Rand(lo, hi) come out as value.
inline double drawGiving(int value, int lo, int hi) { return (value - lo + 0.5) / (hi - lo + 1); }
// The r that makes Rnd(lo, hi) come out as value.
inline double realDrawGiving(double value, double lo, double hi) { return (value - lo) / (hi - lo); }

// A world of real ships for the AI to fly in: frames of 0.1 s, a known random sequence.
class AIWorldTest : public ProgramStateTest {
protected:
    void SetUp() override { frameTime = 0.1f; }

    // A ship of the type at (x, y), heading 0, kept by the world and standing in its ship
    // list; whoever drives it links itself.
    Ship* spawn(int x, int y, std::shared_ptr<shipinfo> type = cutterType()) {
        Ship* ship = world->keep(WeaponFactory::CreateArmedShip(x, y, std::move(type), world.get()));
        world->ships.push_back(ship);
        return ship;
    }
    // A controller the world keeps and runs each frame.
    template <typename Controller>
    Controller* enlist(std::shared_ptr<Controller> controller) {
        world->controllers.push_back(controller.get());
        return world->keep(std::move(controller));
    }

    std::shared_ptr<World> world = World::Create();
};
