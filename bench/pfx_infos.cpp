// Start-up reads every particle file once and the game looks effects up by name at
// every burst: both must stay cheap with a few hundred definitions.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "assets/graphic_pile.h"
#include "assets/pfx_info.h"
#include "platform/byte_stream.h"
#include "platform/file_system.h"

namespace {

constexpr int definitionCount = 500;

std::string effectName(int index) { return "effect_" + std::to_string(index); }

// A folder of keyword-layout files, removed when the benchmark ends.
class ParticleFolder {
public:
    ParticleFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "talvoric-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        pfxInfos.reset();
        for (int i = 0; i < definitionCount; ++i) {
            WriteBuffer out;
            PfxInfo::CreateDefault(effectName(i))->Write(out);
            saveFileAtomically(path_ + "/" + effectName(i) + ".particle", out.bytes());
        }
        pfxInfos.reset();
    }
    ~ParticleFolder() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void LoadDirOf500Definitions(benchmark::State& state) {
    const ParticleFolder folder;
    const GraphicPile pile;
    for (auto _ : state) {
        pfxInfos.reset();
        PfxInfo::LoadDir(folder.path(), pile);
        benchmark::DoNotOptimize(pfxInfos->size());
    }
    pfxInfos.reset();
    state.SetItemsProcessed(state.iterations() * definitionCount);
}
BENCHMARK(LoadDirOf500Definitions)->Unit(benchmark::kMillisecond);

// Every name once, so the average lookup walks half the list.
void FindOverAllOf500Names(benchmark::State& state) {
    pfxInfos.reset();
    std::vector<std::string> names;
    for (int i = 0; i < definitionCount; ++i) names.push_back(PfxInfo::CreateDefault(effectName(i))->name);
    for (auto _ : state)
        for (const std::string& name : names) benchmark::DoNotOptimize(PfxInfo::Find(name));
    pfxInfos.reset();
    state.SetItemsProcessed(state.iterations() * definitionCount);
}
BENCHMARK(FindOverAllOf500Names)->Unit(benchmark::kMicrosecond);

}  // namespace
