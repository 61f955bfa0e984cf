/*
 * Builds all of TileNoise's lattices once in the constructor from a seeded Prng, so the same seed
 * always gives the same noise. at sums every octave's smoothly interpolated lattice value,
 * weighted, and divides by the total weight.
 */
#include "noise.h"

#include <cmath>

#include "prng.h"

TileNoise::TileNoise(int cells, int octaves, uint64_t seed, double persistence) {
    Prng random(seed);
    double weight = 1.0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave has twice the cells of the one before: 3 cells and 5 octaves give 3, 6, 12,
        // 24 and 48. The weight shrinks by the persistence factor each time.
        Octave octave{cells << i, weight, {}};
        octave.lattice.resize(static_cast<size_t>(octave.cells) * octave.cells);
        for (double& value : octave.lattice) value = random.unit();
        totalWeight_ += weight;
        octaves_.push_back(std::move(octave));
        weight *= persistence;
    }
}

double TileNoise::sample(const Octave& octave, double u, double v) {
    const int n = octave.cells;
    // Subtracting the floor wraps any u into [0, 1); for example, 1.25 and -0.75 both become 0.25.
    const double fx = (u - std::floor(u)) * n;
    const double fy = (v - std::floor(v)) * n;
    const int x0 = static_cast<int>(fx) % n;
    const int y0 = static_cast<int>(fy) % n;
    // At the last cell, the neighbour wraps to column 0, so the right edge blends into the left
    // and the tile repeats without a seam.
    const int x1 = (x0 + 1) % n;
    const int y1 = (y0 + 1) % n;
    // The quintic 6t^5 - 15t^4 + 10t^3 has zero slope and curvature at 0 and 1, which hides the
    // cell borders.
    auto smooth = [](double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); };
    const double tx = smooth(fx - std::floor(fx));
    const double ty = smooth(fy - std::floor(fy));
    auto cell = [&](int x, int y) { return octave.lattice[static_cast<size_t>(y) * n + x]; };
    const double top = cell(x0, y0) + (cell(x1, y0) - cell(x0, y0)) * tx;
    const double bottom = cell(x0, y1) + (cell(x1, y1) - cell(x0, y1)) * tx;
    return top + (bottom - top) * ty;
}

double TileNoise::at(double u, double v) const {
    double sum = 0.0;
    for (const Octave& octave : octaves_) sum += sample(octave, u, v) * octave.weight;
    // Every lattice value lies in [0, 1), so the weighted average stays in that range too.
    return sum / totalWeight_;
}
