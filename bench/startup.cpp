// Start-up as a player meets it, up to the end of loading, and how much of the loading
// is the loading screen's own paced frames. Run with the tests' environment
// (SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy) and the built Data folder.
//
// The goals: loading ends within 100 ms of the time its frames take by themselves, so
// compare BM_LoadAssetsWithItsScreens with BM_ItsScreensAlone; and the loading window
// never stands still for more than 50 ms beyond the decoding of the file it names
// (BM_LargestGapBetweenLoadingFrames).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_listing.h"
#include "assets/graphic_pile.h"
#include "assets/pfx_info.h"
#include "assets/sound_pile.h"
#include "game/asset_loader.h"
#include "platform/display.h"
#include "platform/draw.h"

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

// A moment of one loading, in milliseconds since the loading window opened, and what
// the window shows from then on: "opened", each screen's text, then "loaded".
struct ScreenMoment {
    double ms;
    std::string shown;
};

// The game's own first loading, in this process, written to `out` a moment a line.
void writeLoadingMoments(int out) {
    setAppTitle("LOADING");
    if (!openDisplay(400, 200, 0, 60)) return;
    SetColor(0, 0, 0);
    const Clock::time_point opened = Clock::now();
    std::ostringstream lines;
    const auto note = [&lines, opened](const std::string& shown) {
        lines << std::chrono::duration<double, std::milli>(Clock::now() - opened).count() << ' ' << shown << '\n';
    };
    note("opened");
    AssetLoader::drawScreen = [&note](const std::string& text, const ImageRef& image, int x, int y) {
        AssetLoader::DrawLoadingScreen(text, image, x, y);
        note(text);
    };
    AssetLoader::LoadAssets(dataFolder, 1);
    note("loaded");
    const std::string text = lines.str();
    for (size_t done = 0; done < text.size();) {
        const ssize_t wrote = ::write(out, text.data() + done, text.size() - done);
        if (wrote <= 0) return;
        done += size_t(wrote);
    }
}

// A first loading is colder than any later one in the same process (the GL driver
// compiles its pipeline, the atlas makes its pages), so each runs in a child forked
// before this program has touched the display.
std::vector<ScreenMoment> firstLoadingMoments() {
    int channel[2];
    if (::pipe(channel) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        writeLoadingMoments(channel[1]);
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string text;
    char chunk[4096];
    for (ssize_t got; (got = ::read(channel[0], chunk, sizeof chunk)) != 0;) {
        if (got < 0 && errno != EINTR) break;
        if (got > 0) text.append(chunk, size_t(got));
    }
    ::close(channel[0]);
    if (child > 0) ::waitpid(child, nullptr, 0);
    std::vector<ScreenMoment> moments;
    std::istringstream lines(text);
    for (ScreenMoment moment; lines >> moment.ms && std::getline(lines >> std::ws, moment.shown);)
        moments.push_back(moment);
    return moments;
}

// How long each asset file takes to decode on one thread, by its pile key.
std::map<std::string, double> decodingTimes() {
    std::map<std::string, double> times;
    const auto time = [&times](const std::string& folder, std::span<const std::string_view> extensions,
                               auto decode) {
        for (const AssetFile& file : listAssetFiles(dataFolder + "/" + folder, extensions)) {
            const Clock::time_point start = Clock::now();
            benchmark::DoNotOptimize(decode(file.path));
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            times[file.key] = std::max(times[file.key], ms);
        }
    };
    for (const char* folder :
         {"PNG UI Graphics", "PNG PFX Graphics", "PNG SHIP Graphics", "PNG AMB Graphics", "PNG WEAP Graphics"})
        time(folder, imageExtensions, GraphicPile::Decode);
    for (const char* folder : {"OGG Sound FX", "OGG Music"}) time(folder, soundExtensions, SoundPile::Decode);
    return times;
}

// What the main thread may have to wait for after a screen: the file the screen names
// (its key follows the caption's ": "), or the backdrop before the first screen.
double decodingAfter(const std::string& shown, const std::map<std::string, double>& times) {
    const size_t caption = shown.rfind(": ");
    std::string key = caption == std::string::npos ? "" : shown.substr(caption + 2);
    if (shown == "opened") key = "loading";
    const auto found = times.find(key);
    return found == times.end() ? 0.0 : found->second;
}

// The time is the longest the loading window stands still in a first loading, from its
// opening to the end of loading; beyond_decoding_ms is the most any stand-still lasts
// beyond the decoding of the file on screen, and the label names the screen before it.
void BM_LargestGapBetweenLoadingFrames(benchmark::State& state) {
    const std::map<std::string, double> decoding = decodingTimes();
    double worstBeyond = 0, worstGap = 0;
    std::string worstScreen;
    size_t screens = 0;
    for (auto _ : state) {
        const std::vector<ScreenMoment> moments = firstLoadingMoments();
        if (moments.size() < 2 || moments.back().shown != "loaded") {
            state.SkipWithError("the loading did not finish (is SDL_VIDEODRIVER=offscreen set?)");
            break;
        }
        double largest = 0;
        for (size_t i = 1; i < moments.size(); ++i) {
            const double gap = moments[i].ms - moments[i - 1].ms;
            largest = std::max(largest, gap);
            const double beyond = gap - decodingAfter(moments[i - 1].shown, decoding);
            if (beyond > worstBeyond) {
                worstBeyond = beyond;
                worstScreen = moments[i - 1].shown;
            }
        }
        worstGap = std::max(worstGap, largest);
        screens = moments.size() - 2;
        state.SetIterationTime(largest / 1000.0);
    }
    state.counters["screens"] = double(screens);
    state.counters["worst_gap_ms"] = worstGap;
    state.counters["beyond_decoding_ms"] = worstBeyond;
    state.SetLabel("most beyond decoding after: " + worstScreen);
}
// Registered before anything that opens the display in this process, which the
// children must not inherit.
BENCHMARK(BM_LargestGapBetweenLoadingFrames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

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
