// A level file opened and read as a mission run reads it, its description made of nothing
// but "%N" and the pilot name as long as the name entry takes (38 letters). Every "%N"
// would become the name, so the file's size (the argument) is what a level could make
// the game hold. The goal for the largest level read, 1 MiB: under 5 s and 400 MB at the
// peak, as `/usr/bin/time -v bench_level_load` shows it.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "game/datafiles/user_settings.h"
#include "game/mission/level.h"
#include "platform/byte_stream.h"
#include "support/temp_folder.h"

namespace {

void BM_LoadLevelWithNameMacros(benchmark::State& state) {
    const TempFolder folder;
    std::string level = "LEVEL NAME:\r\nMacros\r\nLEVEL DESC:\r\n";
    while (level.size() + 4 <= static_cast<size_t>(state.range(0))) level += "%N";
    const std::string path = folder.write("Macros.lvl", level + "\r\n");
    userSettings.pilotName = std::string(38, 'W');
    for (auto _ : state) {
        std::optional<ReadStream> stream = ReadStream::open(path);
        if (!stream) {
            state.SkipWithError("the level file cannot be read");
            break;
        }
        benchmark::DoNotOptimize(Level::Load(*stream, path)->description.size());
    }
}
BENCHMARK(BM_LoadLevelWithNameMacros)
    ->Arg(64 << 10)
    ->Arg(static_cast<int64_t>(ReadStream::largestTextFile))
    ->Unit(benchmark::kMillisecond);

}  // namespace
