/*
 * Renders small particle sprites by evaluating a texel function at every pixel centre over a -1..1
 * square, and writes them, with a hull-painted debris chunk, as PNG files. Each sprite function
 * returns a grey level and an opacity. Most return grey 1, so only alpha shapes the image, while
 * the two puffs also vary grey. puff builds a function around shared noise, and debrisChunk builds
 * a HullDesign that paintHull lights and shrinks like a ship.
 */
#include "effect_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "hull_painter.h"
#include "noise.h"
#include "prng.h"

namespace {

// Brightness and opacity at a point of the sprite; x and y run from -1 to 1 across it.
struct Texel {
    float grey;
    float alpha;
};
using SpriteFunction = std::function<Texel(double x, double y)>;

Canvas sprite(int width, int height, const SpriteFunction& function) {
    Canvas canvas(width, height);
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            // Pixel centres map into the open range -1..1. With width 32, px 0 gives -0.96875 and
            // px 31 gives 0.96875, so the sprite is symmetric and never samples the exact rim.
            const double x = (px + 0.5) / width * 2.0 - 1.0;
            const double y = (py + 0.5) / height * 2.0 - 1.0;
            const Texel t = function(x, y);
            // Only alpha is clamped; grey goes to all three channels as returned.
            canvas.set(px, py, {t.grey, t.grey, t.grey, std::clamp(t.alpha, 0.0f, 1.0f)});
        }
    }
    return canvas;
}

// A Gaussian that reaches exactly 0 at the rim, so no square edge shows when scaled up.
float fadeToRim(double r, double sharpness) {
    // rim is the plain Gaussian's value at r = 1, and subtracting it and rescaling keeps 1 at the
    // centre. With sharpness 4, r = 0.5 gives (e^-1 - e^-4) / (1 - e^-4) ≈ 0.356, and any r beyond
    // 1 goes negative and is held at 0.
    const double rim = std::exp(-sharpness);
    return static_cast<float>(std::max(0.0, (std::exp(-sharpness * r * r) - rim) / (1.0 - rim)));
}

Texel softDot(double x, double y) { return {1.0f, fadeToRim(std::hypot(x, y), 4.0)}; }

Texel spark(double x, double y) {
    const double along = x < 0.0 ? x * 1.0 : x * 3.0;  // a long tail behind a short bright head
    // Scaling x by 3 on the front side shrinks the head to x ≤ 1/3 while the tail reaches x = -1.
    // The 1.2 gain pushes the middle past 1, which sprite clamps, giving a solid core.
    const float body = fadeToRim(std::min(1.0, std::hypot(along, y * 1.1)), 5.0);
    return {1.0f, body * 1.2f};
}

Texel flare(double x, double y) {
    const double r = std::hypot(x, y);
    const double core = std::exp(-r * r * 40.0);
    const double glow = 0.4 * fadeToRim(std::min(1.0, r), 4.0);
    // Each ray is a thin exponential ridge across and a linear fade along, zero beyond |along| =
    // 1. The second pair takes coordinates rotated by 45 degrees through d = sqrt(0.5), and these
    // diagonals get weight 0.3 against 0.7 for the axis rays.
    auto ray = [&](double along, double across) {
        return std::exp(-std::abs(across) * 28.0) * std::max(0.0, 1.0 - std::abs(along));
    };
    const double d = std::sqrt(0.5);
    const double rays =
        0.7 * (ray(x, y) + ray(y, x)) + 0.3 * (ray((x + y) * d, (x - y) * d) + ray((x - y) * d, (x + y) * d));
    // Multiplying the rays by 1 - r makes them vanish at the unit circle, where the glow term also
    // reaches 0.
    return {1.0f, static_cast<float>(core + glow + rays * (1.0 - std::min(1.0, r)))};
}

Texel shockRing(double x, double y) {
    const double r = std::hypot(x, y);
    // band is 0 on the ring at r = 0.78 and ±1 at 0.09 either side, so the ring peaks at alpha 1.
    // Inside it a quadratic wash rises to 0.18 toward the ring, and everything from r = 1 outward
    // is cut to 0.
    const double band = (r - 0.78) / 0.09;
    const double inner = r < 0.78 ? 0.18 * (r / 0.78) * (r / 0.78) : 0.0;
    return {1.0f, static_cast<float>(std::exp(-band * band) + inner) * (r < 1.0 ? 1.0f : 0.0f)};
}

// A billowing puff: noise shaped by a round falloff, lighter where the noise is thick.
SpriteFunction puff(uint64_t seed, double density, double lightness) {
    // The noise is held by a shared pointer, so every copy of the returned std::function uses the
    // same object. x * 0.5 + 0.5 maps the sprite square onto 0..1 noise coordinates.
    auto noise = std::make_shared<TileNoise>(3, 3, seed, 0.5);
    return [=](double x, double y) {
        const double r = std::hypot(x, y);
        const double falloff = std::pow(std::max(0.0, 1.0 - r * r), 1.5);
        const double n = noise->at(x * 0.5 + 0.5, y * 0.5 + 0.5);
        // Thickness scales the round falloff by density and noise, minus a small floor that trims
        // thin fringes. At the centre with n = 0.5 and density 1.3, 1.3 * 0.9 - 0.04 = 1.13, which
        // is clamped to 1.
        const double thickness = std::clamp(falloff * density * (0.45 + n * 0.9) - 0.04, 0.0, 1.0);
        // Shade never falls below lightness. It brightens where the noise is strong and toward the
        // top, since a negative y adds up to 0.35.
        const double shade = lightness + (1.0 - lightness) * std::clamp(n * 1.4 - y * 0.35 - 0.2, 0.0, 1.0);
        return Texel{static_cast<float>(shade), static_cast<float>(thickness)};
    };
}

HullDesign debrisChunk() {
    HullDesign d("debris", 16, 16, rgb(0, 0, 0), rgb(20, 20, 20));
    // The seed is a constant, and the seven vertices sit at equal angles round the centre of the
    // 16 by 16 canvas with random radii from 3 to 6 pixels.
    Prng random(0xDEB815);
    Outline outline;
    for (int i = 0; i < 7; ++i) {
        const double angle = i * 2.0 * 3.14159265358979 / 7.0;
        const double r = random.range(3.0, 6.0);
        outline.push_back({std::cos(angle) * r, std::sin(angle) * r});
    }
    d.plate(outline, rgb(150, 150, 150), 0.6f);
    // A darker crease joins the second and fifth vertices across the chunk.
    d.stroke(outline[1], outline[4], 0.6, rgb(90, 90, 90));
    return d;
}

}  // namespace

void drawEffectArt(const std::string& folder) {
    const std::string path = folder + "/";
    writePng(path + "soft_dot.png", sprite(32, 32, softDot));
    writePng(path + "spark.png", sprite(32, 8, spark));
    writePng(path + "flare.png", sprite(64, 64, flare));
    writePng(path + "shock_ring.png", sprite(64, 64, shockRing));
    writePng(path + "smoke.png", sprite(64, 64, puff(0x5A0CE, 1.3, 0.6)));
    writePng(path + "flame.png", sprite(64, 64, puff(0xF1A4E, 1.9, 0.8)));
    writePng(path + "debris.png", paintHull(debrisChunk()));
}
