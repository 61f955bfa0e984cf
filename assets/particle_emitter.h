#pragma once

#include <memory>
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
    // Bad content must not hang the game nor exhaust its memory. Collections nested
    // deeper than this are not burst. One burst chain (a Burst call, or one dying
    // particle's burst with everything it sets off) makes at most chainBudget bursts,
    // collection members included, and particles; one update's chains together at most
    // updateBudget; and the emitter never holds more than maxParticles. Whatever a limit
    // cuts off writes one line on stderr per Burst call or update.
    struct BurstBudget {
        int bursts;
        int particles;
    };
    static constexpr int maxCollectionDepth = 16;
    static constexpr BurstBudget chainBudget{10'000, 100'000};
    static constexpr BurstBudget updateBudget{100'000, 100'000};
    static constexpr size_t maxParticles = 200'000;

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

    std::vector<Particle> particles;  // in order of creation
    float spawnTimer = 0.0f;        // seconds; raised by Emit, lowered by Update

private:
    void burstWithin(const PfxInfoRef& definition, int x, int y, int angle, int depth, BurstBudget& chain);
    void appendBurst(const PfxInfoRef& definition, int x, int y, int angle, BurstBudget& chain);
    void cutOff(const PfxInfo& definition, const char* why);
    void spawn(const PfxInfoRef& definition, int x, int y, int angle);
    void ageAndRemoveDead(double frameSeconds);

    BurstBudget update_ = updateBudget;  // what the chains of the current update may still make
    bool cutOffReported_ = false;
};
