// The ocean backdrop's share of a mission frame: the tinted sea tiled over a 1024 x 768
// screen and 15 low and 20 high clouds (a level's usual cover), updated and drawn.

#include <benchmark/benchmark.h>
#include <png.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/graphic_pile.h"
#include "game/asset_piles.h"
#include "game/backdrop/ocean_environment.h"
#include "game/frame_time.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/gl/renderer.h"

namespace {

void writePng(const std::string& path, int size, bool soft) {
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * size, 0xFFFFFFFFu);
    if (soft)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const double rim = std::hypot(x - size / 2.0, y - size / 2.0) / (size / 2.0);
                const auto alpha = static_cast<uint32_t>(rim >= 1 ? 0 : 255 * (1 - rim));
                pixels[static_cast<size_t>(y) * size + x] = 0x00FFFFFFu | alpha << 24;
            }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr);
}

// The environment pile with a 256-pixel sea tile and a 256-pixel cloud, for the run.
class BackdropImages {
public:
    BackdropImages() {
        std::string pattern = (std::filesystem::temp_directory_path() / "talvoric-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        writePng(folder_ + "/ocean.png", 256, false);
        writePng(folder_ + "/cloud_1.png", 256, true);
        environmentGraphics = GraphicPile::Create();
        environmentGraphics->Add("ocean", folder_ + "/ocean.png");
        environmentGraphics->Add("cloud_1", folder_ + "/cloud_1.png");
    }
    ~BackdropImages() {
        environmentGraphics.reset();
        std::filesystem::remove_all(folder_);
    }

private:
    std::string folder_;
};

// `finish` also waits for the pixels, the whole cost of the frame on a software renderer.
void runFrames(benchmark::State& state, bool finish) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!openDisplay(1024, 768, 0, 60)) {
        state.SkipWithError("no display");
        return;
    }
    {
        const BackdropImages images;
        frameTime = 1.0f / 60;
        const auto ocean = OceanEnvironment::Create(15, 20, 0);
        int offsetX = 0;
        for (auto _ : state) {
            offsetX -= 3;  // the camera moves, so clouds keep leaving and coming in
            ocean->DrawBackground(offsetX, 0);
            ocean->DrawForeground(offsetX, 0);
            if (finish) benchmark::DoNotOptimize(readDisplayPixels(0, 0, 1, 1));
            state.PauseTiming();
            Renderer::instance().flush();
            clearDisplay();
            state.ResumeTiming();
        }
        frameTime = 0;
    }
    closeDisplay();
}

void BackdropSubmit(benchmark::State& state) { runFrames(state, false); }
void BackdropRendered(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BackdropSubmit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BackdropRendered)->Unit(benchmark::kMicrosecond);

}  // namespace
