#include <benchmark/benchmark.h>

#include "support/run_program.h"

// The whole game from launch to the end of loading with the full Data folder (the
// program ends after starting the menu music until the front end takes over).
static void BM_StartUpToEndOfLoading(benchmark::State& state) {
    for (auto _ : state) {
        const ProgramRun run = runProgramToEnd(ProgramLaunch(TALVORIC_BUILD_DIR "/talvoric"));
        if (run.exitCode != 0) state.SkipWithError(("talvoric failed: " + run.err).c_str());
    }
}
BENCHMARK(BM_StartUpToEndOfLoading)->Unit(benchmark::kMillisecond)->UseRealTime();
