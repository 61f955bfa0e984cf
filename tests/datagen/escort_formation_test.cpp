// The first campaign level played headless: the formation escorts settle beside the
// convoy and keep station there until the first raiders come near.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "built_data.h"
#include "game/hud/hud.h"
#include "game/mission/mission.h"
#include "game/sound/music_player.h"
#include "game/world/ai_controller.h"
#include "game/world/escort_order.h"
#include "game/world/ship.h"
#include "game/world/world.h"
#include "platform/random.h"
#include "support/output_capture.h"
#include "support/program_state.h"
#include "tools/balance/autoplay.h"

namespace {

// The first raiders of the level appear at 20 s, 5000 px out; until they close in, the
// escorts have nothing to do but fly formation.
constexpr float settleSeconds = 8.0f;
// Sampling runs from settleSeconds to calmUntil: from eight seconds in until the first raiders
// appear at twenty.
constexpr float calmUntil = 20.0f;
constexpr double stationRadius = 300.0;

// The distance is measured to the nearest freighter. With no convoy ships, the result stays at the
// largest double, which fails the radius check.
double distanceToConvoy(const Ship& ship, const Mission& mission) {
    double nearest = std::numeric_limits<double>::max();
    for (const Ship* freighter : mission.convoyShips)
        nearest = std::min(nearest, std::hypot(double{ship.x} - freighter->x, double{ship.y} - freighter->y));
    return nearest;
}

bool holdingPosition(const Ship& escort) {
    // Ships without an AI controller, such as the player's, come out as null here and never count
    // as holding position.
    const auto* controller = dynamic_cast<const AIController*>(escort.controller);
    const auto* order = controller ? dynamic_cast<const EscortOrder*>(controller->order.get()) : nullptr;
    return order && order->state == "holding position";
}

class EscortFormation : public ProgramStateTest {
protected:
    void SetUp() override { useBuiltAssets(); }
};

TEST_F(EscortFormation, EscortsHoldStationBesideTheConvoy) {
    for (const uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        // The random generator is seeded before the level starts, so each seed replays the same
        // mission.
        SeedRnd(seed);
        // Output printed while the level starts is captured and then dropped.
        auto quiet = captureStdout();
        const auto mission = startAutoplay(builtDataFolder() + "/Levels/01 Convoy Duty.lvl");
        quiet.drop();
        ASSERT_NE(mission, nullptr);
        const Ship* player = mission->world->playerController->ship;
        std::map<const Ship*, int> holdingFrames;
        double farthest = 0.0;
        int calmFrames = 0;
        for (float elapsed = 0; elapsed < calmUntil; elapsed += autoplayFrame) {
            stepAutoplay(*mission);
            if (elapsed < settleSeconds) continue;
            ++calmFrames;
            for (const Ship* escort : mission->escortShips) {
                // The player's ship is in the escort list but flies under its own control, so it
                // is skipped.
                if (escort == player) continue;
                farthest = std::max(farthest, distanceToConvoy(*escort, *mission));
                if (holdingPosition(*escort)) ++holdingFrames[escort];
            }
        }
        EXPECT_LE(farthest, stationRadius) << "an escort strayed from the convoy";
        // Only escorts that held position for at least one frame have an entry in the map, so its
        // size is the number of escorts that ever held.
        ASSERT_EQ(holdingFrames.size(), 2u) << "both formation escorts reach holding position";
        for (const auto& [escort, frames] : holdingFrames)
            EXPECT_GE(frames, calmFrames / 2) << "an escort holds position for most of the calm";
    }
}

}  // namespace
