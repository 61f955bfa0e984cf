// A particle file that asks for two billion particles in one burst: the emitter makes its
// chain's 100,000 and stops (writing its one cut-off line), in well under a second; the
// memory is that of the particles, about bytesPerParticle each.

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
        emitter.Burst(flood, 0, 0, 0);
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
