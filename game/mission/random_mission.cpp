/*
 * Builds a random mission by reading a template level and adding generated ships and timed raider
 * waves before it is played. ShipPool keeps running weight totals for the ship types that pass a
 * faction test, and draws a name by one random number searched among those totals. The add
 * functions fill the level's convoy, must-survive, escort and end-ship lists and its event list.
 * runRandomMission seeds the generator, adds everything, then hands the level to Mission::Create
 * and playMission.
 */
#include "game/mission/random_mission.h"

#include <algorithm>
#include <iostream>
#include <limits>
#include <list>

#include "game/mission/level.h"
#include "game/mission/mission.h"
#include "game/mission/mission_run.h"
#include "game/sound/music_player.h"
#include "game/world/ship_info.h"
#include "platform/byte_stream.h"
#include "platform/clock.h"
#include "platform/load_failure.h"
#include "platform/random.h"
#include "platform/truncate.h"

namespace {

// Read relative to the working directory.
const char* const templatePath = "Data/Levels/Random.lvl";
// Also the SpawnAction type, which runSpawnAction treats as enemies since it is neither 0 nor -1.
constexpr int32_t raiders = 1;  // the spawn type and entry kind of a wave
// Seconds; the nine regular waves start at 0 through 240.
constexpr int32_t lastWaveTime = 250;

// An empty pool draws nothing, so the list then gains fewer than `count` entries.
void appendDrawn(std::list<ShipEntry>& list, const ShipPool& pool, int32_t count, int32_t kind) {
    for (int32_t drawn = 0; drawn < count; ++drawn)
        if (std::optional<std::string> name = pool.Draw()) list.push_back({std::move(*name), kind});
}

void appendFreighters(std::list<ShipEntry>& list, int32_t count) {
    for (int32_t added = 0; added < count; ++added) list.push_back({"Freighter", 0});
}

// A strength to the nearest whole fifth.
int32_t fifths(int32_t strength) { return truncToInt(strength / 5.0 + 0.5); }

}  // namespace

// Weights 3 and 1 for types A and B give the totals (A,3) and (B,4); a type of weight 0 gets no
// entry.
template <typename Fits>
ShipPool ShipPool::Where(Fits fits) {
    ShipPool pool;
    int64_t total = 0;
    for (const auto& type : shipInfos) {
        if (type->randomWeight <= 0 || !fits(*type)) continue;
        total += type->randomWeight;
        pool.cumulative_.emplace_back(type->name, total);
    }
    return pool;
}

ShipPool ShipPool::OfFaction(int32_t faction) {
    return Where([faction](const shipinfo& type) { return type.faction == faction; });
}

ShipPool ShipPool::NotOfFaction(int32_t faction) {
    return Where([faction](const shipinfo& type) { return type.faction != faction; });
}

std::optional<std::string> ShipPool::Draw() const {
    if (cumulative_.empty()) return std::nullopt;
    // Capped at the largest int32 because Rand takes int32 bounds.
    const int64_t total = std::min<int64_t>(cumulative_.back().second, std::numeric_limits<int32_t>::max());
    const int64_t drawn = Rand(0, static_cast<int32_t>(total - 1));
    // The first total above the drawn number wins: with (A,3),(B,4), draws 0 to 2 give A and 3
    // gives B.
    const auto entry = std::upper_bound(cumulative_.begin(), cumulative_.end(), drawn,
                                        [](int64_t index, const auto& type) { return index < type.second; });
    return entry->first;
}

int32_t runRandomMission(const std::string& shipType, int32_t faction, int32_t convoySize,
                         int32_t escortStrength, int32_t enemyStrength) {
    std::optional<ReadStream> stream = ReadStream::open(templatePath);
    if (!stream) {
        std::cerr << "Could not read the random-mission template " << templatePath << ": " << lastLoadFailure()
                  << "\n";
        return -2;
    }
    const std::shared_ptr<Level> level = Level::Load(*stream, templatePath);
    SeedRnd(MilliSecs());
    musicPlayer->StopAll();
    // Strength 100 gives 20 escorts; 12 gives 2.4 + 0.5, which truncToInt makes 2.
    const int32_t escorts = fifths(escortStrength);
    const int32_t enemies = fifths(enemyStrength);
    level->playerShip = shipType;
    addConvoy(*level, convoySize);
    addEscorts(*level, faction, escorts);
    addEnemyWaves(*level, faction, enemies);
    // End ships are drawn after the escorts, ten more than them.
    addEndShips(*level, faction, escorts + 10);
    const std::shared_ptr<Mission> mission = Mission::Create(level);
    mission->Start();
    return playMission(*mission);
}

void addConvoy(Level& level, int32_t convoySize) {
    level.convoyHeading = Rand(1, 360);
    const int32_t freighters = convoySize + 1;
    appendFreighters(level.convoyShips, freighters);
    // Convoy size 4 gives 5 freighters, and 5 * 0.5 = 2.5 becomes 2, plus 1, so 3 must survive.
    appendFreighters(level.mustSurviveShips, truncToInt(freighters * 0.5) + 1);
}

void addEscorts(Level& level, int32_t faction, int32_t count) {
    appendDrawn(level.escortShips, ShipPool::OfFaction(faction), count, 0);
}

void addEndShips(Level& level, int32_t faction, int32_t count) {
    appendDrawn(level.endShips, ShipPool::OfFaction(faction), count, 0);
}

void addEnemyWaves(Level& level, int32_t faction, int32_t n) {
    const ShipPool pool = ShipPool::NotOfFaction(faction);
    for (int32_t time = 0; time < lastWaveTime; time += 30) {
        // For n = 160 the waves hold 16, 14, 13, 11, 10, 9, 8, 7 and 7, leaving 65.
        const int32_t size = n / 10;
        n -= size;
        // A first wave offset below 0 is already due when the mission's first events are checked.
        const int32_t offset = Rand(-10, 10);
        addWave(level, pool, time + offset, size);
    }
    // With 65 left, 65 * 0.7f is just under 45.5 and becomes 45.
    addWave(level, pool, lastWaveTime, truncToInt(n * double{0.7f}));
}

void addWave(Level& level, const ShipPool& pool, int32_t time, int32_t count) {
    LevelEvent event;
    event.time = time;
    SpawnAction spawn;
    spawn.angle = Rand(1, 360);
    spawn.type = raiders;
    appendDrawn(spawn.ships, pool, count, raiders);
    event.actions.push_back(std::move(spawn));
    level.events.push_back(std::move(event));
}
