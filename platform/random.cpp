/*
 * One process-wide generator serves every draw. Queued scripted values are handed out first and
 * leave the state untouched. Otherwise a splitmix64 step advances the state and yields r. Rand and
 * Rnd each take exactly one r.
 */
#include "platform/random.h"

#include <algorithm>
#include <deque>

namespace {

constexpr uint32_t defaultSeed = 0x2545F491u;

struct Generator {
    uint64_t state = defaultSeed;
    std::deque<double> scripted;

    // splitmix64: one step per draw, 53 bits make r.
    double next() {
        // Scripted values bypass the state, which is why randomState ignores them.
        if (!scripted.empty()) {
            const double r = scripted.front();
            scripted.pop_front();
            return r;
        }
        state += 0x9E3779B97F4A7C15ull;
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The top 53 bits scaled by 2^-53 fill a double exactly, so r lies in [0, 1).
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }
};

Generator& generator() {
    static Generator instance;
    return instance;
}

}  // namespace

void SeedRnd(uint32_t seed) {
    generator().state = seed;
    generator().scripted.clear();
}

int32_t Rand(int32_t a, int32_t b) {
    const int64_t lo = std::min(a, b);
    const int64_t hi = std::max(a, b);
    const double r = generator().next();
    // Rand(1, 6) with r = 0.999 gives 1 + (int)(5.994) = 6; the 64-bit width keeps hi - lo + 1
    // from overflowing for the full int32 range.
    return static_cast<int32_t>(lo + static_cast<int64_t>(r * static_cast<double>(hi - lo + 1)));
}

float Rnd(float a, float b) {
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    const double r = generator().next();
    return static_cast<float>(lo + r * (hi - lo));
}

void scriptRandomDraws(std::vector<double> draws) {
    generator().scripted.insert(generator().scripted.end(), draws.begin(), draws.end());
}

uint64_t randomState() { return generator().state; }

void resetRandom() { SeedRnd(defaultSeed); }
