#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Level;

// Random missions: the template "Data/Levels/Random.lvl" with a convoy of freighters,
// escorts and end ships of the player's side and ten timed raider waves of the other
// sides added, played like a campaign mission.

// Ship type names drawn by their random weight among the loaded ship types: a type of
// weight 3 is drawn three times as often as one of weight 1; a weight of 0 or less is
// never drawn.
class ShipPool {
public:
    static ShipPool OfFaction(int32_t faction);
    static ShipPool NotOfFaction(int32_t faction);

    // One draw of the random generator; nothing, and no draw, from an empty pool.
    std::optional<std::string> Draw() const;

private:
    template <typename Fits>
    static ShipPool Where(Fits fits);

    // Each type with the sum of the weights up to and including its own.
    std::vector<std::pair<std::string, int64_t>> cumulative_;
};

// Reads the template, seeds the random generator from the clock, stops the music, adds
// the generated ships and waves for the player's ship type, faction (1 to 3), convoy
// size (1 to 15) and escort (0 to 100) and enemy (50 to 800) strengths, and plays the
// level. The result is runMission's; -2 when the template cannot be read.
int32_t runRandomMission(const std::string& shipType, int32_t faction, int32_t convoySize,
                         int32_t escortStrength, int32_t enemyStrength);

// A random convoy heading, convoy size + 1 freighters, of which half (rounded down)
// plus one must survive.
void addConvoy(Level& level, int32_t convoySize);
// `count` formation escorts drawn from the player's faction.
void addEscorts(Level& level, int32_t faction, int32_t count);
// `count` end ships drawn from the player's faction.
void addEndShips(Level& level, int32_t faction, int32_t count);
// Nine waves about 30 seconds apart, each a tenth of the raiders still to come, and a
// last wave at 250 seconds with seven tenths of the rest, drawn from the other sides.
void addEnemyWaves(Level& level, int32_t faction, int32_t n);
// An event at `time` seconds spawning `count` raiders from the pool at a random angle.
void addWave(Level& level, const ShipPool& pool, int32_t time, int32_t count);
