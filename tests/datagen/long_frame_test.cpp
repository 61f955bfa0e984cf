// Campaign missions played headless for half a minute, then handed one very long frame
// through the real frame clock, as after the game was stopped in its terminal or the
// machine stalled: the mission goes on where it was, one held step later, instead of
// flinging its ships and firing every wave the stall passed over. A clock that reads
// earlier than the last frame, or a gap so long it reads as earlier, is a frame of no
// time: nothing runs backwards.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "built_data.h"
#include "game/frame_time.h"
#include "game/mission/mission.h"
#include "game/mission/mission_run.h"
#include "game/world/ship.h"
#include "game/world/ship_info.h"
#include "game/world/world.h"
#include "game/world/world_blast.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "support/output_capture.h"
#include "support/program_state.h"
#include "tools/balance/autoplay.h"

namespace {

constexpr float playedSeconds = 30.0f;
constexpr uint32_t oneHour = 60 * 60 * 1000;

struct ShipBefore {
    float x, y, pushX, pushY;
};

class LongFrame : public ProgramStateTest {
protected:
    void SetUp() override { useBuiltAssets(); }

    // Every ship gets a push of its own, so that the frame's damping of it shows.
    static std::map<const Ship*, ShipBefore> pushEveryShip(const World& world) {
        std::map<const Ship*, ShipBefore> before;
        int angle = 0;
        for (Ship* ship : world.ships) {
            ship->Push(angle += 47, 40.0f * float(ship->type->mass), 0.2f);
            before[ship] = {ship->x, ship->y, ship->pushX, ship->pushY};
        }
        return before;
    }

    // Whether a blast alive after the frame could have pushed the ship in it: a blast
    // that acted in the frame stays in the world's list until the frame after it ran out.
    // The margin covers the ship's own step in the frame.
    static bool nearABlast(const World& world, const Ship& ship) {
        const double margin = ship.type->radius + ship.type->maxSpeed * longestFrameSeconds;
        for (const WorldBlast* blast : world.blasts) {
            const ReachBox box = blast->reach();
            if (ship.x + margin >= box.left && ship.x - margin <= box.right && ship.y + margin >= box.top &&
                ship.y - margin <= box.bottom)
                return true;
        }
        return false;
    }

    // One mission frame whose clock reading comes `gap` milliseconds after the last, on
    // the millisecond clock's wrapping arithmetic. The frame clock reads a stand-in clock
    // for that one frame; the real clock is back before the call returns, since the
    // stand-in reads a variable of the call.
    static void playOneFrameAfter(Mission& mission, uint32_t gap) {
        uint32_t now = 5000;
        setClockSource([&now] { return now; });
        startFrameClock();
        now += gap;
        tickFrameClock();
        mission.Update();
        setClockSource({});
    }
};

TEST_F(LongFrame, AStalledFrameIsOneHeldStepOfTheMission) {
    const char* levels[] = {"01 Convoy Duty", "03 Strange Lights", "06 Storm Front"};
    for (const char* name : levels) {
        SCOPED_TRACE(name);
        SeedRnd(46);
        auto quiet = captureStdout();
        const auto mission = startAutoplay(builtDataFolder() + "/Levels/" + name + ".lvl");
        quiet.drop();
        ASSERT_NE(mission, nullptr);
        for (float elapsed = 0; elapsed < playedSeconds; elapsed += autoplayFrame) stepAutoplay(*mission);
        ASSERT_EQ(mission->failed, 0);

        const struct {
            uint32_t gap;
            float frameTime;
        } frames[] = {
            {2000u, float(longestFrameSeconds)},
            {oneHour, float(longestFrameSeconds)},
            {uint32_t(-1000), 0.0f},     // the clock read 1 s back
            {(1u << 31) + 5000u, 0.0f},  // a gap past 2^31 ms
        };
        for (const auto& [gap, expectedFrameTime] : frames) {
            SCOPED_TRACE(gap);
            const World& world = *mission->world;
            const std::map<const Ship*, ShipBefore> before = pushEveryShip(world);
            const float timeLeft = mission->timeLeft;
            const std::list<LevelEvent> pending = mission->level->events;

            playOneFrameAfter(*mission, gap);

            EXPECT_EQ(frameTime, expectedFrameTime);
            EXPECT_EQ(mission->failed, 0);
            EXPECT_EQ(mission->succeeded, 0);
            EXPECT_EQ(mission->exitRequested, 0);
            EXPECT_FLOAT_EQ(mission->timeLeft, timeLeft - frameTime);

            const float elapsed = float(mission->level->successSeconds) - mission->timeLeft;
            size_t due = 0;
            for (const LevelEvent& event : pending) due += event.time <= elapsed ? 1 : 0;
            EXPECT_EQ(mission->level->events.size(), pending.size() - due) << "only the events now due fired";

            size_t damped = 0;
            for (const auto& [ship, was] : before) {
                const shipinfo& type = *ship->type;
                EXPECT_LE(std::fabs(ship->turnRate), float(type.maxTurnRate)) << type.name;
                const double reach = (type.maxSpeed + std::hypot(was.pushX, was.pushY)) * frameTime;
                EXPECT_LE(std::hypot(ship->x - was.x, ship->y - was.y), reach + 1.0) << type.name << " flung";
                // Only blasts push; elsewhere the frame can only damp the push.
                if (nearABlast(world, *ship)) continue;
                ++damped;
                EXPECT_GE(ship->pushX * was.pushX, 0.0f) << type.name << " push reversed";
                EXPECT_GE(ship->pushY * was.pushY, 0.0f) << type.name << " push reversed";
                // A frame of no time damps nothing; its cut-off still stops a slow axis.
                const double pushAfter = std::hypot(ship->pushX, ship->pushY);
                const double pushBefore = std::hypot(was.pushX, was.pushY);
                if (frameTime > 0) {
                    EXPECT_LT(pushAfter, pushBefore) << type.name;
                } else {
                    EXPECT_LE(pushAfter, pushBefore) << type.name;
                }
            }
            EXPECT_GT(damped, before.size() / 2);
        }
    }
}

}  // namespace
