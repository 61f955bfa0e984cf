/*
 * A floating-point RGBA canvas stored premultiplied in a row-major vector. Colours go in and come
 * out with straight alpha and are converted in set and pixel. Drawing is source-over blending per
 * pixel, through a coverage Field, or of a whole layer of the same size. light scales colour, and
 * downsampled box-averages blocks of pixels. rgba8 produces 8-bit straight-alpha bytes, spreading
 * colour into fully transparent pixels first.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

Colour rgb(int red, int green, int blue, float alpha) {
    // For example, rgb(255, 128, 0) gives r = 1.0, g ≈ 0.502 and b = 0.0.
    return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha};
}

Colour mix(const Colour& from, const Colour& to, float t) {
    // Linear in t and not clamped: t = 0 gives `from`, t = 1 gives `to`, and values outside 0 to 1
    // extrapolate.
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Colour scaled(const Colour& colour, float factor) {
    return {colour.r * factor, colour.g * factor, colour.b * factor, colour.a};
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

Colour Canvas::pixel(int x, int y) const {
    // No bounds check here, unlike blend.
    const Premultiplied& p = at(x, y);
    // Zero alpha has no colour to recover, and dividing would be by zero.
    if (p.a <= 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Canvas::set(int x, int y, const Colour& colour) {
    at(x, y) = {colour.r * colour.a, colour.g * colour.a, colour.b * colour.a, colour.a};
}

void Canvas::blend(int x, int y, const Colour& colour, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // For example, alpha 0.8 with coverage 0.5 gives 0.4; coverage above 1 can only raise the
    // alpha to 1.
    const float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    Premultiplied& p = at(x, y);
    const float keep = 1.0f - a;
    // Source colour times its alpha, plus the stored premultiplied value times (1 - a). Over
    // transparent black with a = 0.4 and r = 1, this stores r = 0.4 and a = 0.4.
    p.r = colour.r * a + p.r * keep;
    p.g = colour.g * a + p.g * keep;
    p.b = colour.b * a + p.b * keep;
    p.a = a + p.a * keep;
}

void Canvas::paint(const Field& coverage, const Colour& colour) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) blend(x, y, colour, coverage.at(x, y));
    }
}

void Canvas::paint(const Canvas& layer) {
    // Indexes both canvases by position, so `layer` must have the same size; its values are
    // already premultiplied and are added without multiplying by alpha.
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const Premultiplied& top = layer.pixels_[i];
        Premultiplied& p = pixels_[i];
        const float keep = 1.0f - top.a;
        p = {top.r + p.r * keep, top.g + p.g * keep, top.b + p.b * keep, top.a + p.a * keep};
    }
}

void Canvas::light(const Field& brightness) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Premultiplied& p = at(x, y);
            const float f = brightness.at(x, y);
            // Capping at alpha keeps the straight colour at or below 1. For example, a = 0.5, r =
            // 0.4 and f = 2 give 0.8, capped to 0.5, which reads back as 1.0.
            p.r = std::min(p.r * f, p.a);
            p.g = std::min(p.g * f, p.a);
            p.b = std::min(p.b * f, p.a);
        }
    }
}

Field Canvas::alpha() const {
    Field result(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) result.at(x, y) = at(x, y).a;
    }
    return result;
}

Canvas Canvas::downsampled(int factor) const {
    // Integer division drops leftover edge pixels: 10×10 with factor 4 gives 2×2 from the top-left
    // 8×8.
    Canvas result(width_ / factor, height_ / factor);
    const float norm = 1.0f / static_cast<float>(factor * factor);
    for (int y = 0; y < result.height_; ++y) {
        for (int x = 0; x < result.width_; ++x) {
            Premultiplied sum;
            for (int sy = 0; sy < factor; ++sy) {
                for (int sx = 0; sx < factor; ++sx) {
                    const Premultiplied& p = at(x * factor + sx, y * factor + sy);
                    sum.r += p.r;
                    sum.g += p.g;
                    sum.b += p.b;
                    sum.a += p.a;
                }
            }
            // The average is taken over premultiplied values, so fully transparent pixels lower
            // the alpha without darkening the colour.
            result.at(x, y) = {sum.r * norm, sum.g * norm, sum.b * norm, sum.a * norm};
        }
    }
    return result;
}

namespace {

uint8_t toByte(float value) {
    // Rounds to nearest, so 0.5 becomes 128.
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Spreads colour from visible pixels into the invisible ones around them, a ring per
// pass; whatever stays unreached takes the mean visible colour.
void bleedIntoTransparent(std::vector<Colour>& colours, int width, int height) {
    std::vector<bool> known(colours.size());
    double sumR = 0.0, sumG = 0.0, sumB = 0.0;
    size_t visible = 0;
    for (size_t i = 0; i < colours.size(); ++i) {
        known[i] = colours[i].a > 0.0f;
        if (!known[i]) continue;
        sumR += colours[i].r;
        sumG += colours[i].g;
        sumB += colours[i].b;
        ++visible;
    }
    // Up to 8 passes, so colour reaches pixels at most 8 steps from a visible one. Pixels beyond
    // that take the mean.
    for (int pass = 0; pass < 8; ++pass) {
        // Neighbours are read from `known` as it stood at the start of the pass, so each pass
        // grows by exactly one ring.
        std::vector<bool> next = known;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const size_t i = static_cast<size_t>(y) * width + x;
                if (known[i]) continue;
                float r = 0.0f, g = 0.0f, b = 0.0f;
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                        const size_t j = static_cast<size_t>(ny) * width + nx;
                        if (!known[j]) continue;
                        r += colours[j].r;
                        g += colours[j].g;
                        b += colours[j].b;
                        ++n;
                    }
                }
                // A pixel with no known neighbour yet waits for a later pass.
                if (n == 0) continue;
                // Alpha stays 0, so only the hidden colour changes.
                colours[i] = {r / n, g / n, b / n, 0.0f};
                next[i] = true;
            }
        }
        known.swap(next);
    }
    // On a fully transparent canvas no pass could fill anything, and there is no mean to use, so
    // the colours stay as they are.
    if (visible == 0) return;
    const Colour mean{static_cast<float>(sumR / visible), static_cast<float>(sumG / visible),
                      static_cast<float>(sumB / visible), 0.0f};
    for (size_t i = 0; i < colours.size(); ++i) {
        // The mean is taken over every visible pixel, not only those nearby.
        if (!known[i]) colours[i] = mean;
    }
}

}  // namespace

std::vector<uint8_t> Canvas::rgba8() const {
    std::vector<Colour> colours(pixels_.size());
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Colour c = pixel(x, y);
            // An alpha that rounds to byte 0 counts as transparent, so its colour is replaced too.
            // For example, 0.001 × 255 rounds to 0.
            if (toByte(c.a) == 0) c.a = 0.0f;
            colours[static_cast<size_t>(y) * width_ + x] = c;
        }
    }
    bleedIntoTransparent(colours, width_, height_);
    std::vector<uint8_t> bytes;
    // Four bytes per pixel, in row-major order.
    bytes.reserve(colours.size() * 4);
    for (const Colour& c : colours) {
        bytes.push_back(toByte(c.r));
        bytes.push_back(toByte(c.g));
        bytes.push_back(toByte(c.b));
        bytes.push_back(toByte(c.a));
    }
    return bytes;
}
