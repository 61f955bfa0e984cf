// What the front end's fonts cost: the seven sizes it loads from one reading of the file,
// each drawing a line of every Latin-1 character once, so that each atlas goes to the GPU
// as at the menu. Made from the game's font, from the game's font padded to the largest
// font file read (32 MiB), from a font whose atlas at 48 pixels is about the largest the
// em rule allows (platform/font_bounds.h), from the font file a fuzzer found whose glyphs
// claim eight times their size (refused, so the built-in font draws), and with the
// built-in font alone as the baseline.
// Each run is a child process of its own, so its peak memory is its own. Run with the
// tests' environment (SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy) and the built Data
// folder.
//
// The goals: the eightfold font takes less than 2 s more than the game's font and the
// 32 MiB font less than 1 s more, and the peak_rss_mb of each stays within 100 MB of the
// game font's.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/frontend/front_end_fonts.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "support/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

struct FontFile {
    const char* label;
    std::string path;  // empty: the built-in font alone
};

const std::string gameFont = TALVORIC_BUILD_DIR "/Data/Font.dfont";
const std::string fontFixtures = TALVORIC_SOURCE_DIR "/tests/fuzz/regressions/fuzz_font/";

// The game's font followed by zeros up to the largest font file read, written once beside
// the build: as costly to read as a font file may be.
std::string largestFont() {
    const std::string path = TALVORIC_BUILD_DIR "/bench_fonts_32_mib.ttf";
    std::string bytes = TempFolder::read(gameFont);
    bytes.resize(size_t{32} << 20, '\0');
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

const FontFile fontFiles[] = {
    {"built-in font alone", ""},
    {"game font", gameFont},
    {"game font padded to 32 MiB", largestFont()},
    {"about the largest atlas the em rule allows",
     fontFixtures + "em_rule_row_99_9_percent_a_glyph_a_shelf.ttf"},
    {"glyphs eight times their size", fontFixtures + "glyphs_eight_times_their_size.dfont"},
};

std::string everyCharacter() {
    std::string line;
    for (int code = 32; code < 256; ++code) line += static_cast<char>(code);
    return line;
}

// Milliseconds from the first load to the drawn frame; the fonts stay loaded to the end,
// as the front end keeps them.
double loadAndDrawEverySize(const std::string& path) {
    if (!openDisplay(800, 600, 0, 60)) return -1;
    const std::string line = everyCharacter();
    const Clock::time_point start = Clock::now();
    const std::vector<ImageFontRef> fonts =
        path.empty() ? std::vector<ImageFontRef>() : LoadImageFonts(path, FrontEndFonts::sizes);
    for (size_t index = 0; index < FrontEndFonts::sizes.size(); ++index) {
        SetImageFont(fonts.empty() ? nullptr : fonts[index]);
        DrawText(line, 0, float(FrontEndFonts::sizes[index]));
    }
    flipDisplay();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct ChildRun {
    double ms;
    double peakRssMb;
};

// One run in a child forked before this program has touched the display.
std::optional<ChildRun> runInChild(const std::string& path) {
    int channel[2];
    if (::pipe(channel) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const double ms = loadAndDrawEverySize(path);
        const bool written = ::write(channel[1], &ms, sizeof ms) == ssize_t(sizeof ms);
        ::_exit(written ? 0 : 1);
    }
    ::close(channel[1]);
    double ms = -1;
    ssize_t got;
    do got = ::read(channel[0], &ms, sizeof ms);
    while (got < 0 && errno == EINTR);
    ::close(channel[0]);
    rusage usage{};
    if (child < 0 || ::wait4(child, nullptr, 0, &usage) != child || got != ssize_t(sizeof ms) || ms < 0)
        return std::nullopt;
    return ChildRun{ms, double(usage.ru_maxrss) / 1024};
}

void BM_FrontEndFonts(benchmark::State& state) {
    const FontFile& font = fontFiles[state.range(0)];
    double peakRssMb = 0;
    for (auto _ : state) {
        const std::optional<ChildRun> run = runInChild(font.path);
        if (!run) {
            state.SkipWithError("the child could not draw (is SDL_VIDEODRIVER=offscreen set?)");
            break;
        }
        peakRssMb = std::max(peakRssMb, run->peakRssMb);
        state.SetIterationTime(run->ms / 1000);
    }
    state.counters["peak_rss_mb"] = peakRssMb;
    state.SetLabel(font.label);
}
BENCHMARK(BM_FrontEndFonts)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
