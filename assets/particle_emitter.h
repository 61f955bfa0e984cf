#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "assets/particle.h"
#include "assets/pfx_info.h"

// A set of live particles: bursts and emissions add to it, every frame ages, moves and
// recolours them, drops the dead ones (some of which set off a further effect) and draws
// the rest. Removing the current particle and appending new ones during the walk are
// both safe, so a dying particle's burst is reached by the same removal pass. The
// particles lie side by side in creation order (the removal pass closes the gaps as it
// goes), since a frame walks every one of them twice.
class ParticleEmitter {
public:
    // Bad content must not hang the game, exhaust its memory or slow its frames to a
    // crawl. Collections nested deeper than this are not burst. One burst chain (a Burst
    // call, or one dying particle's burst with everything it sets off) makes at most
    // chainBudget bursts, collection members included, and particles; one update's
    // chains together at most updateBudget (a Burst call counts as an update of its
    // own); one effect makes at most effectParticlesPerFrame particles between two
    // updates, however often it is burst; no effect keeps more than the water level, which
    // shares sharedRoom out among the effects alive; and the emitter never holds more
    // than maxParticles. The real effects stay far inside all these even in the largest
    // battles, while an effect that asks for billions costs a frame a few times its
    // usual time. What a limit cuts off writes one line on stderr, once per effect for
    // the emitter's life (a mission's).
    struct BurstBudget {
        int bursts;
        int particles;
    };
    static constexpr int maxCollectionDepth = 16;
    static constexpr BurstBudget chainBudget{1'000, 2'000};
    static constexpr BurstBudget updateBudget{10'000, 20'000};
    static constexpr int effectParticlesPerFrame = 500;
    static constexpr size_t maxParticles = 50'000;
    // The live particles the water level shares out among the effects. Above the 32,279
    // particles the seeded 200-ship replay battle holds at its peak (the largest missions
    // hold a few thousand), and a fifth of the emitter below its top, room for what the
    // effects make between two updates.
    static constexpr size_t sharedRoom = 40'000;
    enum class Limit {
        chainBursts,
        updateBursts,
        collectionDepth,
        chainParticles,
        updateParticles,
        effectParticles,
        waterLevel,
        emitterParticles
    };

    static std::shared_ptr<ParticleEmitter> Create();

    // Continuous emission, about one particle per spawn wait while called each frame. A
    // wait that adds no time spawns once per call, where the plain loop would never end.
    void Emit(const PfxInfoRef& definition, int x, int y, int angle);
    // A collection bursts its members in order, on this emitter; anything else spawns
    // its burst count of particles at once.
    void Burst(const PfxInfoRef& definition, int x, int y, int angle);
    // Advances every particle by the frame's seconds, then removes the dead ones.
    void Update(float frameSeconds);
    // Draws the particles near the screen at their position plus the camera offset.
    void Draw(int offsetX, int offsetY) const;

    // How many more particles the effect may have now: the water level less the
    // particles it holds.
    size_t roomFor(const PfxInfo& effect) const;

    std::vector<Particle> particles;  // in order of creation
    float spawnTimer = 0.0f;        // seconds; raised by Emit, lowered by Update

private:
    void burstWithin(const PfxInfoRef& definition, int x, int y, int angle, int depth, BurstBudget& chain);
    void appendBurst(const PfxInfoRef& definition, int x, int y, int angle, BurstBudget& chain);
    void cutOff(const PfxInfo& definition, Limit limit);
    void spawn(const PfxInfoRef& definition, int x, int y, int angle);
    void ageAndRemoveDead(double frameSeconds);
    void cutToWaterLevel();
    void removeOldest(std::unordered_map<const PfxInfo*, size_t>& surplusByEffect);

    BurstBudget update_ = updateBudget;  // what the chains of the current update may still make
    std::unordered_map<const PfxInfo*, int> madeThisFrame_;  // particles per effect since the last update
    // Live particles per effect, of the effects holding any: counted afresh by each
    // update's walk, raised by every burst since. Within the walk they still count the
    // particles it removes.
    std::unordered_map<const PfxInfo*, size_t> liveByEffect_;
    size_t waterLevel_ = sharedRoom;  // set by each update from the live counts
    std::unordered_set<std::string> cutOffReported_;      // effect names
};
