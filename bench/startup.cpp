// Start-up as a player meets it, up to the end of loading, and how much of the loading
// is the loading screen's own paced frames. Run with the tests' environment
// (SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy) and the built Data folder.
//
// The goal: loading ends within 100 ms of the time its frames take by themselves, so
// compare BM_LoadAssetsWithItsScreens with BM_ItsScreensAlone.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/pfx_info.h"
#include "game/asset_loader.h"
#include "platform/display.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const std::string buildFolder = TALVORIC_BUILD_DIR;
const std::string dataFolder = buildFolder + "/Data";
constexpr auto launchLimit = std::chrono::seconds(60);

// The game, started on a terminal of its own so that its standard output is
// line-buffered as at a console; killed when this object goes.
class LaunchedGame {
public:
    explicit LaunchedGame(std::string program) {
        terminal_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (terminal_ < 0 || ::grantpt(terminal_) != 0 || ::unlockpt(terminal_) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, ::ptsname(terminal_), O_WRONLY | O_NOCTTY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv = {program.data(), nullptr};
        if (::posix_spawn(&child_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) child_ = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~LaunchedGame() {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        if (terminal_ >= 0) ::close(terminal_);
    }
    LaunchedGame(const LaunchedGame&) = delete;
    LaunchedGame& operator=(const LaunchedGame&) = delete;

    // False when the game ends, or the limit passes, before it has printed the text.
    bool waitForOutput(const std::string& text, Clock::time_point limit) {
        if (child_ <= 0) return false;
        std::string output;
        while (output.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - Clock::now());
            pollfd ready{terminal_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&ready, 1, int(left.count())) == 0) return false;
            char chunk[4096];
            const ssize_t got = ::read(terminal_, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;  // the game closed its terminal: it has ended
            output.append(chunk, size_t(got));
        }
        return true;
    }

private:
    int terminal_ = -1;
    pid_t child_ = 0;
};

// From launching the program to its "loaded assets" line: module start-up, the
// loading window, every asset.
void BM_LaunchToEndOfLoading(benchmark::State& state) {
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        LaunchedGame game(buildFolder + "/talvoric");
        if (!game.waitForOutput("loaded assets", start + launchLimit)) {
            state.SkipWithError("talvoric did not finish loading (is SDL_VIDEODRIVER=offscreen set?)");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_LaunchToEndOfLoading)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

bool openLoadingWindow(benchmark::State& state) {
    if (openDisplay(400, 200, 0, 60)) return true;
    state.SkipWithError("no GL display: run with SDL_VIDEODRIVER=offscreen");
    return false;
}

void loadEverything() {
    pfxInfos.reset();
    AssetLoader::LoadAssets(dataFolder, 1);
}

// The texts of every screen the loading shows, in order, from one whole loading that
// also warms the file cache and the GL driver (its first draw compiles its pipeline).
std::vector<std::string> loadingScreenTexts() {
    std::vector<std::string> texts;
    AssetLoader::drawScreen = [&texts](const std::string& text, const ImageRef& image, int x, int y) {
        texts.push_back(text);
        AssetLoader::DrawLoadingScreen(text, image, x, y);
    };
    loadEverything();
    AssetLoader::drawScreen = AssetLoader::DrawLoadingScreen;
    return texts;
}

// The whole asset loading inside the loading window, as the game runs it.
void BM_LoadAssetsWithItsScreens(benchmark::State& state) {
    if (!openLoadingWindow(state)) return;
    state.counters["frames"] = double(loadingScreenTexts().size());
    for (auto _ : state) loadEverything();
    closeDisplay();
}
BENCHMARK(BM_LoadAssetsWithItsScreens)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The same screens, with the same polls, backdrop and texts, and nothing loaded between
// them: the least that loading can take. The backdrop is decoded afresh outside the
// timing, so that its upload to the GPU counts here as it does in the loading.
void BM_ItsScreensAlone(benchmark::State& state) {
    if (!openLoadingWindow(state)) return;
    const std::vector<std::string> texts = loadingScreenTexts();
    state.counters["frames"] = double(texts.size());
    for (auto _ : state) {
        state.PauseTiming();
        const ImageRef backdrop = LoadImage(dataFolder + "/PNG UI Graphics/loading.png");
        state.ResumeTiming();
        for (const std::string& text : texts) {
            pollSystem();
            AssetLoader::DrawLoadingScreen(text, backdrop, 50, 165);
        }
    }
    closeDisplay();
}
BENCHMARK(BM_ItsScreensAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
