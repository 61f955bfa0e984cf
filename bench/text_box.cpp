// A briefing box wrapping the longest text a level can hold after its macros are expanded
// (64 KiB), made of the shortest words, as the mission draws it every frame while the box
// shows. Only the first 31 lines are laid out, so a frame should cost those lines, not
// the length of the text behind them.

#include <benchmark/benchmark.h>

#include <string>

#include "game/hud/text_box.h"
#include "game/mission/text_macros.h"

namespace {

void BM_WrapLongestText(benchmark::State& state) {
    std::string text;
    while (text.size() + 2 <= longestExpandedText) text += "a ";
    for (auto _ : state) benchmark::DoNotOptimize(drawWrappedText(text, 0, 0, 600, 3));
}
BENCHMARK(BM_WrapLongestText)->Unit(benchmark::kMicrosecond);

}  // namespace
