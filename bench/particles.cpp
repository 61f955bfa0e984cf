// A busy mission frame: 20,000 live particles aged, moved and submitted to the batched
// renderer in under 3 ms of one core. Nearly every effect of the game is an image
// effect, and particles of one image and blend mode batch into a single draw call.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "assets/particle_emitter.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "platform/random.h"
#include "platform/renderer.h"

namespace {

constexpr size_t liveParticles = 20000;
constexpr float frameSeconds = 1.0f / 60;

// A soft 16 x 16 spark, the size of the game's particle images.
ImageRef sparkImage() {
    Pixmap pixmap;
    pixmap.width = pixmap.height = 16;
    pixmap.pixels.assign(16 * 16, 0x80FFFFFFu);
    ImageRef image = CreateImage(std::move(pixmap));
    MidHandleImage(*image);
    return image;
}

// Long-lived, turning, fading particles that drift and fall over the screen.
PfxInfoRef sparks(const ImageRef& image) {
    auto info = std::make_shared<PfxInfo>();
    info->displayType = PfxInfo::graphicDisplay;
    info->blend = static_cast<int>(BlendMode::Light);
    info->image = image;
    info->lifetime = {1000.0f, 2000.0f};
    info->speed = {5, 30};
    info->spawnAngle = {0, 359};
    info->spawnDeviation = {0, 1000};
    info->rotationSpeed = {-90, 90};
    info->initialScale = {1.0f, 3.0f};
    info->finalScale = {4.0f, 8.0f};
    info->initialAlpha = {0.5f, 1.0f};
    info->initialColour = {255, 200, 80};
    info->finalColour = {80, 80, 80};
    info->gravity = {0, 5};
    info->drag = 0.1f;
    info->burstCount = {250, 250};
    return info;
}

// The batch goes to the driver outside the timing: what is timed is the game's own work,
// the update and the submission of every particle's vertices.
void ParticleFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!openDisplay(1024, 768, 0, 60)) {
        state.SkipWithError("no display");
        return;
    }
    SeedRnd(1);
    const ImageRef image = sparkImage();
    const PfxInfoRef effect = sparks(image);
    ParticleEmitter emitter;
    while (emitter.particles.size() < liveParticles) emitter.Burst(effect, 0, -100, 0);

    const long before = drawCallCount();
    for (auto _ : state) {
        emitter.Update(frameSeconds);
        emitter.Draw(0, 0);
        state.PauseTiming();
        Renderer::instance().flush();
        clearDisplay();
        state.ResumeTiming();
    }
    state.counters["particles"] = static_cast<double>(emitter.particles.size());
    state.counters["drawCallsPerFrame"] =
        benchmark::Counter(static_cast<double>(drawCallCount() - before), benchmark::Counter::kAvgIterations);
    closeDisplay();
}
BENCHMARK(ParticleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
