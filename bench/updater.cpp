// How long the updater takes to convert a folder of 1,000 positional particle files:
// reading them all and writing every one again, each saved safely (temporary file,
// sync, rename).

#include <benchmark/benchmark.h>

#include <string>

#include "assets/pfx_info.h"
#include "tests/support/temp_folder.h"
#include "updater/particle_updater.h"

namespace {

constexpr int fileCount = 1000;

std::string positionalFile(int index) {
    std::string text = "effect_" + std::to_string(index) + "\r\nDisplay Type\r\n4\r\nBlending\r\nLIGHTBLEND\r\n"
                       "Graphic\r\nspark_glow\r\n";
    for (int line = 8; line <= 68; ++line) text += (line % 3 == 2 ? "0.35" : std::to_string(line)) + "\r\n";
    return text + "spark\r\n";
}

// A temporary folder of `fileCount` positional files.
class ParticleFolder : public TempFolder {
public:
    ParticleFolder() {
        for (int i = 0; i < fileCount; ++i) write("effect_" + std::to_string(i) + ".particle", positionalFile(i));
    }
};

void BM_UpdateThousandFiles(benchmark::State& state) {
    const ParticleFolder folder;
    for (auto _ : state) {
        pfxInfos.reset();
        benchmark::DoNotOptimize(updateParticleFolder(folder.path()));
    }
    pfxInfos.reset();
    state.SetItemsProcessed(state.iterations() * fileCount);
}
BENCHMARK(BM_UpdateThousandFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
