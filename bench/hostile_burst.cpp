// A particle file that asks for two billion particles in one burst, burst by a hundred
// guns in one frame: the emitter makes the effect's share of a frame and stops (writing
// its one cut-off line for the emitter's life), so the frame costs about what a busy
// real frame costs; the memory is that of the particles, about bytesPerParticle each.

#include <benchmark/benchmark.h>

#include <memory>

#include "assets/particle_emitter.h"
#include "platform/random.h"

namespace {

void HostileBurst(benchmark::State& state) {
    SeedRnd(1);
    auto flood = std::make_shared<PfxInfo>();
    flood->name = "flood";
    flood->lifetime = {10.0f, 10.0f};
    flood->burstCount = {2'000'000'000, 2'000'000'000};
    size_t made = 0;
    for (auto _ : state) {
        ParticleEmitter emitter;
        for (int gun = 0; gun < 100; ++gun) emitter.Burst(flood, 0, 0, 0);
        emitter.Update(1.0f / 60);
        made = emitter.particles.size();
        state.PauseTiming();
        emitter.particles.clear();
        state.ResumeTiming();
    }
    state.counters["particles"] = static_cast<double>(made);
    state.counters["bytesPerParticle"] = static_cast<double>(sizeof(Particle) + 2 * sizeof(void*));
}
BENCHMARK(HostileBurst)->Unit(benchmark::kMillisecond);

}  // namespace
