#pragma once

#include <cstdint>
#include <vector>

// Smooth value noise that wraps at the edges of the unit square, summed over octaves
// (each twice as fine and half as strong), so a texture made from it tiles seamlessly.
class TileNoise {
public:
    // `cells` lattice cells across the square in the coarsest octave.
    TileNoise(int cells, int octaves, uint64_t seed, double persistence = 0.5);

    // u and v in any range (they wrap); the result lies in [0, 1].
    double at(double u, double v) const;

private:
    struct Octave {
        int cells;
        double weight;
        std::vector<double> lattice;
    };
    static double sample(const Octave& octave, double u, double v);

    std::vector<Octave> octaves_;
    double totalWeight_ = 0.0;
};
