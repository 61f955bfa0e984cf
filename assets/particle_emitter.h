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
    // Bad content must not hang the game: collections nested deeper than this are not
    // burst, and one burst from outside or one update sets off at most this many bursts
    // (collection members included). Either cut-off writes one line on stderr.
    static constexpr int maxCollectionDepth = 16;
    static constexpr int maxBurstsPerChain = 10000;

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
    void startChain();
    void burstWithin(const PfxInfoRef& definition, int x, int y, int angle, int depth);
    void cutOff(const PfxInfo& definition, const char* why);
    void spawn(const PfxInfoRef& definition, int x, int y, int angle);
    void ageAndRemoveDead(double frameSeconds);

    int burstsLeft_ = maxBurstsPerChain;
    bool chainCut_ = false;
};
