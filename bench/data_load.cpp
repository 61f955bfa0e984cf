// The whole built Data folder: every image and sound decoded one after another on this
// thread (the decoding work there is), and the game's full loading sequence (images,
// sounds, particle definitions, ship types) without its loading screens, which decodes
// on worker threads. The goal is under 300 ms.

#include <benchmark/benchmark.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_listing.h"
#include "assets/pfx_info.h"
#include "game/asset_loader.h"
#include "platform/image.h"
#include "platform/sound.h"

namespace {

const std::string dataFolder = TALVORIC_BUILD_DIR "/Data";

std::vector<std::string> pathsIn(std::initializer_list<const char*> folders,
                                 std::span<const std::string_view> extensions) {
    std::vector<std::string> paths;
    for (const char* folder : folders) {
        for (const AssetFile& file : listAssetFiles(dataFolder + "/" + folder, extensions))
            paths.push_back(file.path);
    }
    return paths;
}

void BM_DecodeEveryImageAndSound(benchmark::State& state) {
    const std::vector<std::string> images = pathsIn(
        {"PNG UI Graphics", "PNG PFX Graphics", "PNG SHIP Graphics", "PNG AMB Graphics", "PNG WEAP Graphics"},
        imageExtensions);
    const std::vector<std::string> sounds = pathsIn({"OGG Sound FX", "OGG Music"}, soundExtensions);
    if (images.empty() || sounds.empty()) state.SkipWithError("the Data folder has not been built");
    for (auto _ : state) {
        for (const std::string& path : images) {
            auto pixmap = LoadPixmap(path);
            if (!pixmap) state.SkipWithError(("cannot decode " + path).c_str());
            benchmark::DoNotOptimize(pixmap);
        }
        for (const std::string& path : sounds) {
            SoundRef sound = LoadSound(path);
            if (!sound) state.SkipWithError(("cannot decode " + path).c_str());
            benchmark::DoNotOptimize(sound);
        }
    }
    state.counters["files"] = static_cast<double>(images.size() + sounds.size());
}
BENCHMARK(BM_DecodeEveryImageAndSound)->Unit(benchmark::kMillisecond);

void BM_LoadAssetsWithoutScreens(benchmark::State& state) {
    AssetLoader::drawScreen = [](const std::string&, const ImageRef&, int, int) {};
    for (auto _ : state) {
        pfxInfos.reset();
        AssetLoader::LoadAssets(dataFolder, 0);
    }
    AssetLoader::drawScreen = AssetLoader::DrawLoadingScreen;
}
BENCHMARK(BM_LoadAssetsWithoutScreens)->Unit(benchmark::kMillisecond);

}  // namespace
