// Text the HUD lays out every frame. A briefing box wrapping the longest text a level can
// hold after its macros are expanded (64 KiB), made of the shortest words, as the mission
// draws it every frame while the box shows: only the first 31 lines are laid out, so a
// frame should cost those lines, not the length of the text behind them. And a radio
// message of that length typed out to its end, two characters a frame: a frame should cost
// the characters it types, not the length of the text.

#include <benchmark/benchmark.h>

#include <string>

#include "game/frame_time.h"
#include "game/hud/hud_message.h"
#include "game/hud/text_box.h"
#include "game/mission/text_macros.h"

namespace {

void BM_WrapLongestText(benchmark::State& state) {
    std::string text;
    while (text.size() + 2 <= longestExpandedText) text += "a ";
    for (auto _ : state) benchmark::DoNotOptimize(drawWrappedText(text, 0, 0, 600, 3));
}
BENCHMARK(BM_WrapLongestText)->Unit(benchmark::kMicrosecond);

void BM_TypeOutLongestMessage(benchmark::State& state) {
    std::string text;
    while (text.size() + 7 <= longestExpandedText) text += "convoy ";
    frameTime = 1.0f / 60;
    for (auto _ : state) {
        const auto message = HudMessage::Create(text, 255, 255, 255, 600);
        while (message->shownText.size() < text.size()) message->Update();
        benchmark::DoNotOptimize(message->shownText.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(text.size()));
}
BENCHMARK(BM_TypeOutLongestMessage)->Unit(benchmark::kMillisecond);

}  // namespace
