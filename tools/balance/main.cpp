// balance: plays campaign levels headless with the escort pilot at the player's stick and
// prints one tab-separated line per level: file name, runs, wins, mean score.
//
//   balance [--runs N] [--seed S] [level file ...]
//
// Without level files it plays every campaign level of the Data folder beside it. Run r
// of a level is seeded with S + r, so a level's line does not depend on which other
// levels were played with it.

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "game/datafiles/level_listing.h"
#include "game/mission/mission.h"
#include "platform/file_system.h"
#include "platform/program.h"
#include "platform/random.h"
#include "tools/balance/autoplay.h"

namespace {

struct Options {
    int runs = 20;
    uint32_t seed = 1;
    std::vector<std::string> levels;
    bool help = false;
};

constexpr const char* usage = "usage: balance [--runs N] [--seed S] [level file ...]\n";

constexpr const char* help =
    "Plays each campaign level headless and fast, the player's ship flown by the escort pilot:\n"
    "N runs a level (20 unless told), run r seeded with S + r (S is 1 unless told).\n"
    "Without level files it plays every campaign level of the Data folder beside it.\n"
    "Prints one tab-separated line per level: file name, runs, wins, mean score.\n";

template <typename Number>
std::optional<Number> wholeNumber(const std::string& text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<Options> readOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--runs" && hasValue) {
            const auto runs = wholeNumber<int>(argv[++i]);
            if (!runs || *runs < 1) return std::nullopt;
            options.runs = *runs;
        } else if (argument == "--seed" && hasValue) {
            const auto seed = wholeNumber<uint32_t>(argv[++i]);
            if (!seed) return std::nullopt;
            options.seed = *seed;
        } else if (argument == "--help") {
            options.help = true;
        } else if (argument.starts_with("--")) {
            return std::nullopt;
        } else {
            options.levels.push_back(argument);
        }
    }
    return options;
}

struct LevelResult {
    int wins = 0;
    long long scoreSum = 0;
};

std::optional<LevelResult> playLevel(const std::string& path, const Options& options) {
    LevelResult result;
    for (int run = 0; run < options.runs; ++run) {
        SeedRnd(options.seed + static_cast<uint32_t>(run));
        const auto mission = startAutoplay(path);
        if (!mission || mission->exitRequested == 1) return std::nullopt;
        const AutoplayResult played = playToTheEnd(*mission);
        result.wins += played.won ? 1 : 0;
        result.scoreSum += played.score;
    }
    return result;
}

// The table goes to what standard output was at start; the game's own lines (each
// mission prints its colours when it starts) would break it, so they go nowhere.
FILE* tableOutput() {
    FILE* table = fdopen(dup(fileno(stdout)), "w");
    if (!std::freopen("/dev/null", "w", stdout)) return nullptr;
    return table;
}

}  // namespace

int main(int argc, char** argv) {
    // A table maker has nothing to say out loud.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::optional<Options> options = readOptions(argc, argv);
    if (!options) {
        std::cerr << usage;
        return 2;
    }
    if (options->help) {
        std::cout << usage << help;
        return 0;
    }
    const std::string data = applicationFolder() + "/Data";
    if (options->levels.empty()) options->levels = listLevelFiles(data + "/Levels");
    if (options->levels.empty()) {
        std::cerr << "No campaign levels in " << data << "/Levels\n";
        return 1;
    }
    FILE* table = tableOutput();
    if (!table || !loadGameContent(data)) return 1;
    int status = 0;
    for (const std::string& path : options->levels) {
        const std::optional<LevelResult> result = playLevel(path, *options);
        if (!result) {
            status = 1;
            continue;
        }
        std::fprintf(table, "%s\t%d\t%d\t%.1f\n", stripDir(path).c_str(), options->runs, result->wins,
                     static_cast<double>(result->scoreSum) / options->runs);
        std::fflush(table);
    }
    return status;
}
