// A heavy battle as it is played: the real Data, 50 to 900 ships flown by their pilots
// with their real weapons, hundreds of projectiles in flight, and the particles held at
// 20,000 of the real effects, and projectiles held at five per ship (1,000 at 200 ships).
// The time is the game's own work in one mission frame:
// the main thread's CPU time for the mission's update (world, pilots, weapons, hits,
// blasts, particles) and its drawing down to the renderer's batches (world and HUD).
// The renderer hands no draw call to the GL driver (see below), so that a software
// driver's rasterising is not counted (the calls are still counted), and thread CPU
// time keeps other programs on a busy machine out of the figure. The goal at 200 ships is 4 ms a
// frame, and 400 ships at most 2.5 times that; the largest random mission at most 6 ms,
// and 800 ships at most 2.5 times 400.

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "assets/particle_emitter.h"
#include "assets/pfx_info.h"
#include "game/asset_loader.h"
#include "game/asset_piles.h"
#include "game/mission/level.h"
#include "game/mission/random_mission.h"
#include "game/sound/music_player.h"
#include "game/weapons/bolt.h"
#include "game/world/ship_info.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/gl/renderer.h"
#include "platform/random.h"
#include "support/heavy_battle.h"
#include "support/output_capture.h"

namespace {

#ifdef TALVORIC_BENCH_WITH_DRIVER
// The driver's own draw calls run, and the main thread's CPU time inside them is
// counted: with a software driver that is its vertex work, binning and the building
// of any new shader variant.
constexpr bool withDriver = true;
double driverSeconds = 0;

void timedDrawCall(Primitive primitive, const uint32_t* indices, size_t count) {
    timespec start{}, end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    Renderer::drawToDriver(primitive, indices, count);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    driverSeconds += double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) * 1e-9;
}
constexpr Renderer::DrawCall drawCall = timedDrawCall;
#else
// The driver's side of a draw call, which the benchmark leaves out.
constexpr bool withDriver = false;
double driverSeconds = 0;

void skippedDrawCall(Primitive, const uint32_t*, size_t) {}
constexpr Renderer::DrawCall drawCall = skippedDrawCall;
#endif

const std::string dataFolder = TALVORIC_BUILD_DIR "/Data";
constexpr float frameSeconds = 1.0f / 60;
constexpr size_t heldParticles = 20000;
// The tuned weapons fire about 2.5 shots in flight per ship; a battle at its fiercest
// has twice that, so the benchmark tops the fire up with plain bolts.
constexpr size_t heldProjectilesPerShip = 5;
// Long enough for the first waves to meet and the fire to reach its steady level.
constexpr int warmUpFrames = 600;
constexpr int timedFrames = 600;
constexpr uint32_t battleSeed = 17;

bool loadData() {
    static bool loaded = false;
    if (loaded) return true;
    AssetLoader::drawScreen = [](const std::string&, const ImageRef&, int, int) {};
    AssetLoader::LoadAssets(dataFolder, 0);
    AssetLoader::drawScreen = AssetLoader::DrawLoadingScreen;
    musicPlayer = MusicPlayer::Create();
    loaded = !shipInfos.empty();
    return loaded;
}

// The player's faction against the two others, every type of each side taking part.
BattleCast realCast() {
    BattleCast cast;
    cast.freighter = "Freighter";
    cast.background = "Ocean";
    for (const auto& type : shipInfos) {
        if (type->name == cast.freighter) continue;
        (type->faction == 1 ? cast.escorts : cast.raiders).push_back(type->name);
    }
    if (!cast.escorts.empty()) cast.player = cast.escorts.front();
    return cast;
}

// The effects the battle bursts itself; the stand-in particles come from the same mix.
std::vector<PfxInfoRef> battleEffects() {
    std::vector<PfxInfoRef> effects;
    for (const char* name :
         {"gatling_laser_hit", "gatling_laser_fire", "shrapnel_explosion", "flak_explosion", "missile_trail",
          "rocket_launch", "firebomb", "white_smoke_puff"})
        for (const PfxInfoRef& info : *pfxInfos)
            if (info->name == name) effects.push_back(info);
    for (const auto& type : shipInfos)
        for (const std::string* name : {&type->damageEffect, &type->heavyDamageEffect, &type->deathEffect})
            for (const PfxInfoRef& info : *pfxInfos)
                if (info->name == *name) effects.push_back(info);
    return effects;
}

// Bursts real effects among the ships until the emitter holds the wanted count, or until
// bursts stop adding any: each effect makes at most 500 particles a frame, so a count
// beyond what they make together in one frame is reached over several.
void holdParticles(World& world, const std::vector<PfxInfoRef>& effects, size_t wanted) {
    ParticleEmitter& emitter = *world.emitter3;
    const size_t idleBurstsToStop = 4 * effects.size();
    for (size_t idle = 0; emitter.particles.size() < wanted && idle < idleBurstsToStop && !world.ships.empty();) {
        const size_t before = emitter.particles.size();
        const Ship& ship =
            **std::next(world.ships.begin(), Rand(0, static_cast<int>(world.ships.size()) - 1));
        emitter.Burst(effects[static_cast<size_t>(Rand(0, static_cast<int>(effects.size()) - 1))],
                      static_cast<int>(ship.x), static_cast<int>(ship.y), Rand(0, 359));
        idle = emitter.particles.size() > before ? 0 : idle + 1;
    }
}

// Fires plain bolts from random ships along their headings until the world holds the
// wanted count; they fly, hit and are drawn like any gun's bolts.
void holdProjectiles(World& world, size_t wanted) {
    constexpr int boltSpeed = 700;
    constexpr float boltLife = 0.8f, boltDamage = 1.0f;
    std::vector<Ship*> armed;
    for (Ship* ship : world.ships)
        if (ship->controller) armed.push_back(ship);
    while (world.projectiles.size() < wanted && !armed.empty()) {
        const Ship& ship = *armed[static_cast<size_t>(Rand(0, static_cast<int>(armed.size()) - 1))];
        auto bolt = LaserBolt::Create(static_cast<int>(ship.x), static_cast<int>(ship.y), ship.heading,
                                      boltSpeed, boltLife, boltDamage, ship.controller->team, &world);
        world.projectiles.push_back(world.keep(std::move(bolt)));
    }
}

void drawFrame(Mission& mission) {
    mission.Draw();
    Renderer::instance().flush();
}

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The display open and the Data loaded; false, with the benchmark skipped, otherwise.
bool readyToPlay(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Renderer::instance().setDrawCall(drawCall);
    if (!openDisplay(1024, 768, 0, 60)) {
        state.SkipWithError("no display");
        return false;
    }
    if (!loadData()) {
        state.SkipWithError("the Data folder has not been built");
        closeDisplay();
        return false;
    }
    return true;
}

// With the driver in, the rasteriser finishes each frame before the next begins, so
// frames never pile up in its queue.
void endFrame() {
    if (withDriver) Renderer::instance().finish();
    clearDisplay();
}

// The GL line state a battle is drawn in.
enum class LineState { AsOpened, AsMenusLeaveIt };

// The run shares one GL context, so the state is set both ways: a display opens
// with line smoothing off, and the menus leave it on with the calls made here.
void enterLineState(LineState lines) {
    const bool menus = lines == LineState::AsMenusLeaveIt;
    setLineSmoothing(menus);
    if (menus) setGlLineWidth(4.0f);
}

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// How many ships fight, who they are and how many particles of their effects the
// battle holds; made once the Data is loaded.
struct Lineup {
    int ships;
    BattleCast cast;
    size_t particles = heldParticles;
};

// Times the frames of a battle after its warm-up, in the given line state; warmedUp is
// called between the two.
void timeBattle(benchmark::State& state, LineState lines, const std::function<Lineup()>& lineUp,
                const std::function<void(World&)>& warmedUp = [](World&) {}) {
    if (!readyToPlay(state)) return;
    enterLineState(lines);
    const std::vector<PfxInfoRef> effects = battleEffects();
    const auto [shipCount, cast, particlesHeld] = lineUp();
    const size_t heldProjectiles = heldProjectilesPerShip * static_cast<size_t>(shipCount);
    HeavyBattle battle(shipCount, cast, battleSeed);
    for (int frame = 0; frame < warmUpFrames; ++frame) {
        battle.frame(frameSeconds);
        holdParticles(battle.world(), effects, particlesHeld);
        holdProjectiles(battle.world(), heldProjectiles);
        drawFrame(battle.mission());
        clearDisplay();
    }
    warmedUp(battle.world());

    double projectiles = 0, particles = 0, ships = 0, updating = 0, drawing = 0;
    const long drawCallsBefore = drawCallCount();
    const double driverBefore = driverSeconds;
    for (auto _ : state) {
        const double start = threadSeconds();
        battle.frame(frameSeconds);
        const double updated = threadSeconds();
        drawFrame(battle.mission());
        const double drawn = threadSeconds();
        state.SetIterationTime(drawn - start);
        updating += (updated - start) * 1e3;
        drawing += (drawn - updated) * 1e3;
        projectiles += static_cast<double>(battle.world().projectiles.size());
        particles += static_cast<double>(battle.world().emitter3->particles.size());
        ships += static_cast<double>(battle.world().ships.size());
        holdParticles(battle.world(), effects, particlesHeld);
        holdProjectiles(battle.world(), heldProjectiles);
        endFrame();
    }
    const auto perFrame = [](double total) {
        return benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    };
    state.counters["drawCallsPerFrame"] = perFrame(static_cast<double>(drawCallCount() - drawCallsBefore));
    state.counters["projectilesPerFrame"] = perFrame(projectiles);
    state.counters["particlesPerFrame"] = perFrame(particles);
    state.counters["shipsPerFrame"] = perFrame(ships);
    state.counters["updateMs"] = perFrame(updating);
    state.counters["drawMs"] = perFrame(drawing);
    state.counters["driverMs"] = perFrame((driverSeconds - driverBefore) * 1e3);
    enterLineState(LineState::AsOpened);
    closeDisplay();
}

Lineup realLineup(const benchmark::State& state) { return Lineup{static_cast<int>(state.range(0)), realCast()}; }

void HeavyBattleFrame(benchmark::State& state) {
    timeBattle(state, LineState::AsOpened, [&state] { return realLineup(state); });
}
// The same battle in the state the game plays every mission in: the menus' rings and
// frames turn line smoothing and GL blending on and nothing turns them off again.
void SmoothLineBattleFrame(benchmark::State& state) {
    timeBattle(state, LineState::AsMenusLeaveIt, [&state] { return realLineup(state); });
}

// The same battle with four common effects turned hostile, as an edited particle file
// can make them: each burst asks for a billion particles, living the second argument's
// milliseconds (from half a second, shorter than some real effects, to 1000 s, beyond
// any mission). The frame should stay within twice that of the same battle holding as
// many real particles as the floods leave alive (FullEmitterBattleFrame), and every
// other effect should keep showing: untouchedCutOff counts the other effects cut off
// during the timed frames (their lines follow the results). The warm-up's first frame
// fills the emitter at once, which cuts off many effects, so the emitter forgets what
// it has said before the timing starts. The real effect holding the most particles,
// white_smoke_puff, stays untouched: beside a flood, it is the one a level too low for
// it would cut off first.
const std::vector<std::string> madeHostile = {"gatling_laser_fire", "gatling_laser_hit", "hit_sparks", "trail_smoke"};

int untouchedCutOffs(const std::string& lines) {
    int count = 0;
    for (size_t at = lines.find("Particle effect \""); at != std::string::npos;
         at = lines.find("Particle effect \"", at + 1)) {
        const size_t start = at + std::strlen("Particle effect \"");
        const std::string name = lines.substr(start, lines.find('"', start) - start);
        if (std::find(madeHostile.begin(), madeHostile.end(), name) == madeHostile.end()) ++count;
    }
    return count;
}

void HostileEffectsBattleFrame(benchmark::State& state) {
    std::vector<std::pair<PfxInfoRef, PfxInfo>> asLoaded;
    const float lifetime = static_cast<float>(state.range(1)) / 1000;
    std::optional<OutputCapture> cutOffLines;
    timeBattle(
        state, LineState::AsOpened,
        [&state, &asLoaded, lifetime] {
            for (const std::string& name : madeHostile) {
                const PfxInfoRef info = PfxInfo::Find(name);
                asLoaded.emplace_back(info, *info);
                info->burstCount = {1'000'000'000, 1'000'000'000};
                info->lifetime = {lifetime, lifetime};
            }
            return realLineup(state);
        },
        [&cutOffLines](World& world) {
            ParticleEmitter forgetful;
            forgetful.particles = std::move(world.emitter3->particles);
            forgetful.spawnTimer = world.emitter3->spawnTimer;
            *world.emitter3 = std::move(forgetful);
            cutOffLines.emplace(OutputCapture::Stream::Err);
        });
    for (const auto& [info, loaded] : asLoaded) *info = loaded;
    if (!cutOffLines) return;
    const std::string lines = cutOffLines->text();
    std::fputs(lines.c_str(), stderr);
    state.counters["untouchedCutOff"] = untouchedCutOffs(lines);
}
// Ten game minutes of the 200-ship battle, played and drawn frame by frame: the
// resident memory and the entities the world keeps after the first minute and at the
// end. Dead projectiles and spent blasts are let go as the battle goes on, so neither
// should grow after the first minute; pilots outlive their ships and keep flying them,
// so every ship lost stays. The mean frame time of both minutes shows what those cost.
void LongBattleMemory(benchmark::State& state) {
    if (!readyToPlay(state)) return;
    constexpr int framesPerMinute = 3600, minutes = 10;
    for (auto _ : state) {
        HeavyBattle battle(200, realCast(), battleSeed);
        for (int minute = 1; minute <= minutes; ++minute) {
            const double start = threadSeconds();
            for (int frame = 0; frame < framesPerMinute; ++frame) {
                battle.frame(frameSeconds);
                drawFrame(battle.mission());
                clearDisplay();
            }
            const double frameMs = (threadSeconds() - start) * 1e3 / framesPerMinute;
            const std::string at = "minute" + std::to_string(minute);
            if (minute == 1 || minute == minutes) {
                state.counters[at + "FrameMs"] = frameMs;
                state.counters[at + "ResidentMB"] = residentMegabytes();
                state.counters[at + "Kept"] = static_cast<double>(battle.world().keptCount());
                state.counters[at + "Controllers"] = static_cast<double>(battle.world().controllers.size());
            }
        }
    }
    closeDisplay();
}
BENCHMARK(LongBattleMemory)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK(HeavyBattleFrame)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Iterations(timedFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The 100-ship battle holding as many particles of its real effects as the emitter keeps
// before it cuts any: what the hostile-effects battle is weighed against.
void FullEmitterBattleFrame(benchmark::State& state) {
    timeBattle(state, LineState::AsOpened, [&state] {
        return Lineup{static_cast<int>(state.range(0)), realCast(), ParticleEmitter::sharedRoom};
    });
}
BENCHMARK(FullEmitterBattleFrame)
    ->ArgName("ships")
    ->Arg(100)
    ->Iterations(timedFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(HostileEffectsBattleFrame)
    ->ArgNames({"ships", "lifetimeMs"})
    ->ArgsProduct({{100}, {500, 3'000, 20'000, 1'000'000}})
    ->Iterations(timedFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(SmoothLineBattleFrame)
    ->Arg(200)
    ->Iterations(timedFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The largest battles: where the cost must still grow no faster than the ship count.
BENCHMARK(HeavyBattleFrame)
    ->Arg(800)
    ->Arg(900)
    ->Iterations(timedFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The ships the random-mission generator makes for the player's side (faction 1) at the
// random mission screen's largest convoy (15), with `escorts` formation escorts, raider
// waves from `n` and `escorts` + 10 end ships, all of them fighting at once. The screen's
// strongest settings give 20 escorts and n = 160 (a fifth of the strengths 100 and 800),
// 207 ships in all; taken as ship counts, the strengths give about 930.
void LargestRandomMission(benchmark::State& state, int escorts, int n) {
    // A random mission is only reached through the menus, so it plays in their line state.
    timeBattle(state, LineState::AsMenusLeaveIt, [escorts, n] {
        constexpr int faction = 1, largestConvoy = 15;
        SeedRnd(battleSeed);
        Level level;
        addConvoy(level, largestConvoy);
        addEscorts(level, faction, escorts);
        addEnemyWaves(level, faction, n);
        addEndShips(level, faction, escorts + 10);
        BattleCast cast = realCast();
        cast.escorts.clear();
        cast.raiders.clear();
        for (const auto* list : {&level.escortShips, &level.endShips})
            for (const ShipEntry& entry : *list) cast.escorts.push_back(entry.shipType);
        for (const LevelEvent& event : level.events)
            for (const LevelAction& action : event.actions)
                if (const auto* spawn = std::get_if<SpawnAction>(&action))
                    for (const ShipEntry& entry : spawn->ships) cast.raiders.push_back(entry.shipType);
        cast.freighterCount = static_cast<int>(level.convoyShips.size());
        cast.raiderCount = static_cast<int>(cast.raiders.size());
        // The player's ship joins them.
        const int ships = cast.freighterCount + static_cast<int>(cast.escorts.size()) + cast.raiderCount + 1;
        return Lineup{ships, cast};
    });
}
BENCHMARK_CAPTURE(LargestRandomMission, screenMaximum, 20, 160)
    ->Iterations(timedFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LargestRandomMission, strengthsAsShips, 100, 800)
    ->Iterations(timedFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
