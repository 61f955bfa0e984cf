#pragma once

#include <algorithm>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "game/frame_time.h"
#include "game/mission/mission.h"
#include "game/world/math_util.h"
#include "game/world/ship.h"
#include "game/world/ship_controller.h"
#include "game/world/world.h"
#include "platform/random.h"

// Who fights in a heavy battle, by ship type name. The escort and raider lists are
// cycled through, so every type of a side takes part.
struct BattleCast {
    std::string player;
    std::string freighter;
    std::vector<std::string> escorts;
    std::vector<std::string> raiders;
    std::string background;  // "Ocean" for the real backdrop, empty for none
    // How many of the ships are freighters and how many raiders; 0 for one freighter in
    // twenty ships and half of them raiders.
    int freighterCount = 0;
    int raiderCount = 0;
};

// A mission in which `ships` ships fight for as long as it is run: raiders (half of them
// unless the cast says), the rest the player, a convoy line and escorts, all spawned close
// together. Once a second each side's losses are made up by fresh ships near the convoy, so
// the battle keeps its size. Everything follows from the seed.
class HeavyBattle {
public:
    HeavyBattle(int ships, BattleCast cast, uint32_t seed) : cast_(std::move(cast)), ships_(ships) {
        SeedRnd(seed);
        auto level = std::make_shared<Level>();
        level->name = "Heavy Battle";
        level->background = cast_.background;
        level->successSeconds = 24 * 3600;
        level->playerShip = cast_.player;
        for (int i = 0; i < freighters(); ++i) level->convoyShips.push_back({cast_.freighter, 0});
        mission_ = Mission::Create(std::move(level));
        mission_->Start();
        // No briefing to wait for: the battle runs from the first frame.
        mission_->intro = 0;
        mission_->fadeAlpha = 0;
        reinforce();
    }

    // One mission frame of that many seconds.
    void frame(float seconds) {
        sinceReinforcement_ += seconds;
        if (sinceReinforcement_ >= 1.0f) {
            sinceReinforcement_ = 0;
            reinforce();
        }
        frameTime = seconds;
        mission_->Update();
    }

    Mission& mission() { return *mission_; }
    World& world() { return *mission_->world; }

private:
    static constexpr int playerTeam = 0, raiderTeam = 1;
    // Fresh raiders arrive this far from the convoy centre, escorts a little nearer.
    static constexpr int raiderDistance = 900, escortDistance = 600;
    static constexpr int spread = 300;

    int freighters() const {
        return cast_.freighterCount > 0 ? cast_.freighterCount : std::max(1, ships_ / 20);
    }
    int raiders() const { return cast_.raiderCount > 0 ? cast_.raiderCount : ships_ / 2; }
    // The player's side counts its freighters and the player's own ship.
    int wanted(int team) const { return team == raiderTeam ? raiders() : ships_ - raiders(); }

    int living(int team) const {
        return static_cast<int>(std::count_if(
            mission_->world->ships.begin(), mission_->world->ships.end(), [team](const Ship* ship) {
                return ship->health > 0 && ship->controller && ship->controller->team == team;
            }));
    }

    std::list<ShipEntry> entries(const std::vector<std::string>& types, int count, int kind) {
        std::list<ShipEntry> list;
        for (int i = 0; i < count; ++i) list.push_back({types[cycled_++ % types.size()], kind});
        return list;
    }

    // A point `distance` pixels from the convoy centre in a random direction.
    void around(int distance, int& x, int& y) {
        const auto angle = static_cast<float>(Rand(0, 359));
        x = mission_->convoyCentreX + static_cast<int>(MathUtil::Cos(angle) * static_cast<float>(distance));
        y = mission_->convoyCentreY + static_cast<int>(MathUtil::Sin(angle) * static_cast<float>(distance));
    }

    void reinforce() {
        int x = 0, y = 0;
        if (const int missing = wanted(playerTeam) - living(playerTeam); missing > 0) {
            around(escortDistance, x, y);
            mission_->SpawnEscorts(x, y, entries(cast_.escorts, missing, 0), spread);
        }
        if (const int missing = wanted(raiderTeam) - living(raiderTeam); missing > 0) {
            around(raiderDistance, x, y);
            mission_->SpawnEnemies(x, y, entries(cast_.raiders, missing, 1), spread);
        }
    }

    BattleCast cast_;
    int ships_;
    std::shared_ptr<Mission> mission_;
    float sinceReinforcement_ = 0.0f;
    size_t cycled_ = 0;
};
