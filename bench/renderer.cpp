#include <benchmark/benchmark.h>

#include <vector>

#include "platform/display.h"
#include "platform/draw.h"
#include "platform/gl/renderer.h"

namespace {

constexpr int quadsPerFrame = 20000;

ImageRef sprite(uint8_t shade) {
    std::vector<uint32_t> pixels(16 * 16, 0x80000000u | uint32_t(shade) * 0x010101u);
    ImageRef image = CreateImage(Pixmap{16, 16, pixels});
    MidHandleImage(*image);
    return image;
}

// One frame: 20,000 turned, alpha-blended sprites in runs that share a texture and a
// blend mode, then the batches handed to GL. With `countDriver` false the GL hand-off
// (the driver's own vertex work, done on this thread by a software rasteriser) is
// left out of the timing, so the figure is the batched path's own CPU cost.
void drawFrames(benchmark::State& state, int textures, bool countDriver) {
    if (!displayOpen() && !openDisplay(1024, 768, 0, 60)) {
        state.SkipWithError("no GL display: run with SDL_VIDEODRIVER=offscreen");
        return;
    }
    std::vector<ImageRef> images;
    for (int i = 0; i < textures; ++i) images.push_back(sprite(uint8_t(40 + i)));
    const int runLength = quadsPerFrame / textures;
    long drawCalls = 0;
    for (auto _ : state) {
        const long before = drawCallCount();
        SetBlend(BlendMode::Alpha);
        for (int i = 0; i < quadsPerFrame; ++i) {
            SetRotation(float(i % 360));
            SetAlpha(0.25f + float(i % 4) * 0.25f);
            DrawImage(*images[size_t(i / runLength)], float(i % 1000), float(i % 700));
        }
        if (!countDriver) state.PauseTiming();
        Renderer::instance().flush();
        drawCalls += drawCallCount() - before;
        readDisplayPixels(0, 0, 1, 1);  // waits for the rasteriser, so frames never pile up
        clearDisplay();
        if (!countDriver) state.ResumeTiming();
    }
    state.counters["draw_calls_per_frame"] = benchmark::Counter(double(drawCalls), benchmark::Counter::kAvgIterations);
    state.counters["texture_runs"] = textures;
}

// A single run, so the only hand-off to GL is the one left out of the timing.
void BM_BatchedQuads(benchmark::State& state) { drawFrames(state, 1, false); }
// Everything on this thread, driver included, with 1 and with 20 texture runs.
void BM_BatchedQuadsWithDriver(benchmark::State& state) { drawFrames(state, int(state.range(0)), true); }

// Without vsync (offscreen, or Xvfb) the flip sleeps to the next 1/60 s deadline by
// itself: a paced flip takes a period, about 16.7 ms, an unpaced one a fraction of that.
void BM_PacedFlip(benchmark::State& state) {
    if (!displayOpen() && !openDisplay(1024, 768, 0, 60)) {
        state.SkipWithError("no GL display: run with SDL_VIDEODRIVER=offscreen");
        return;
    }
    flipDisplay();  // start from a deadline
    for (auto _ : state) flipDisplay();
    state.counters["flips_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_PacedFlip)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchedQuads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchedQuadsWithDriver)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);
