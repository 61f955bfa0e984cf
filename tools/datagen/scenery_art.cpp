#include "scenery_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "canvas.h"
#include "noise.h"

namespace {

constexpr double tau = 2.0 * std::numbers::pi;

// Sea seen from high above: a few trains of swell, each bent by noise and strong only in
// patches, give thin light crests over darker water. Every term repeats across the tile
// (whole-number frequencies, wrapping noise), so the tile is seamless.
Canvas ocean() {
    constexpr int size = 512;
    struct Swell {
        int fu, fv;
        double weight;
    };
    const Swell swells[] = {{7, 3, 1.0}, {5, -4, 0.8}, {11, 5, 0.6}, {3, 8, 0.5}, {15, -2, 0.35}};
    const TileNoise depth(3, 5, 0x0CEA9, 0.55);
    const TileNoise warp(4, 3, 0x3A4B, 0.5);
    const TileNoise patches(5, 2, 0x9A7C, 0.5);
    const Colour deep = rgb(12, 50, 90);
    const Colour shallow = rgb(34, 98, 142);
    const Colour crestColour = rgb(170, 214, 232);
    Canvas canvas(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = (x + 0.5) / size, v = (y + 0.5) / size;
            const double bend = warp.at(u, v) * 6.0;
            double swell = 0.0, crest = 0.0;
            for (int i = 0; i < 5; ++i) {
                const Swell& s = swells[i];
                const double wave =
                    std::sin(tau * (s.fu * u + s.fv * v) + bend * (1.0 + 0.3 * i)) * 0.5 + 0.5;
                const double patch =
                    std::clamp((patches.at(u + 0.21 * i, v + 0.37 * i) - 0.5) * 3.0, 0.0, 1.0);
                swell += wave * s.weight;
                crest += std::pow(wave, 14.0) * patch * s.weight;
            }
            const double body = depth.at(u, v) * 0.7 + swell / 3.25 * 0.3;
            Colour c = mix(deep, shallow, static_cast<float>(std::clamp(body * 1.4 - 0.2, 0.0, 1.0)));
            c = mix(c, crestColour, static_cast<float>(std::min(0.3, crest * 0.16)));
            c.a = 1.0f;
            canvas.set(x, y, c);
        }
    }
    return canvas;
}

// High clouds are drawn many times their size over the whole scene, so the cloud is thin
// veils of streaks, never a solid heap: strands of stretched, warped noise under an oval
// falloff, at most about half opaque and mostly far less, with a faint haze between them.
Canvas cloud() {
    constexpr int size = 256;
    constexpr double strandAlpha = 0.5;
    constexpr double hazeAlpha = 0.05;
    const TileNoise strands(2, 5, 0xC10D, 0.55);
    const TileNoise warp(3, 3, 0x3F1A, 0.5);
    Canvas canvas(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = (x + 0.5) / size, v = (y + 0.5) / size;
            const double dx = u * 2.0 - 1.0, dy = (v * 2.0 - 1.0) * 1.7;
            const double oval = std::clamp(1.0 - (dx * dx + dy * dy), 0.0, 1.0);
            const double falloff = oval * oval * (3.0 - 2.0 * oval);
            // Stretched across: four times the lattice cells down as across.
            const double bent = v + (warp.at(u, v) - 0.5) * 0.12;
            const double n = strands.at(u, bent * 4.0);
            const double strand = std::pow(std::clamp((n - 0.5) * 3.0, 0.0, 1.0), 1.5);
            const double alpha = (strand * strandAlpha + hazeAlpha) * falloff;
            const float grey = static_cast<float>(0.9 + 0.1 * strand);
            canvas.set(x, y, {grey, grey, grey, static_cast<float>(alpha)});
        }
    }
    return canvas;
}

}  // namespace

void drawSceneryArt(const std::string& folder) {
    writePng(folder + "/ocean.png", ocean());
    writePng(folder + "/cloud_1.png", cloud());
}
