// A busy mission frame: about 20,000 particles of the game's own effects (every
// definition in the built Data folder, collections included), aged, moved, dying,
// bursting on death and submitted to the batched renderer. Whenever the count drops
// below 20,000 the next effect in turn bursts somewhere on screen, as explosions keep
// coming in a heavy battle. The goal is under 3 ms of one core per frame.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "assets/particle_emitter.h"
#include "assets/pfx_info.h"
#include "game/asset_loader.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/gl/renderer.h"
#include "platform/random.h"

namespace {

constexpr size_t heldParticles = 20000;
constexpr float frameSeconds = 1.0f / 60;

// Bursts the definitions in turn, each at the next point of a grid over the screen.
class Bursts {
public:
    explicit Bursts(const std::vector<PfxInfoRef>& effects) : effects_(effects) {}

    void topUp(ParticleEmitter& emitter) {
        while (emitter.particles.size() < heldParticles) {
            const int x = 64 + next_ * 97 % 896, y = 64 + next_ * 61 % 640;
            emitter.Burst(effects_[size_t(next_) % effects_.size()], x, y, next_ * 37 % 360);
            ++next_;
        }
    }

private:
    const std::vector<PfxInfoRef>& effects_;
    int next_ = 0;
};

// The batches go to the driver outside the timing: what is timed is the game's own
// work, the update, the bursts and the submission of every particle's vertices.
void BM_MixedEffectsFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    AssetLoader::drawScreen = [](const std::string&, const ImageRef&, int, int) {};
    AssetLoader::LoadAssets(TALVORIC_BUILD_DIR "/Data", 0);
    if (!pfxInfos || pfxInfos->empty()) return state.SkipWithError("the Data folder has not been built");
    if (!openDisplay(1024, 768, 0, 60)) return state.SkipWithError("no display");
    SeedRnd(1);
    ParticleEmitter emitter;
    Bursts bursts(*pfxInfos);
    bursts.topUp(emitter);

    const long before = drawCallCount();
    double particles = 0;
    for (auto _ : state) {
        emitter.Update(frameSeconds);
        bursts.topUp(emitter);
        emitter.Draw(0, 0);
        state.PauseTiming();
        particles += double(emitter.particles.size());
        Renderer::instance().flush();
        clearDisplay();
        state.ResumeTiming();
    }
    state.counters["particles"] = benchmark::Counter(particles, benchmark::Counter::kAvgIterations);
    state.counters["drawCallsPerFrame"] =
        benchmark::Counter(static_cast<double>(drawCallCount() - before), benchmark::Counter::kAvgIterations);
    closeDisplay();
}
BENCHMARK(BM_MixedEffectsFrame)->Unit(benchmark::kMillisecond);

}  // namespace
