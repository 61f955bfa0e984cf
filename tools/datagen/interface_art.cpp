/*
 * Draws interface images: a loading backdrop, title and mission-result banners, a radar disc and
 * an arrow, each written as a PNG. Lettering goes through paintLettering. It draws the text into a
 * supersampled coverage field, derives a dark edge and an optional glow by blurring copies, fills
 * the letters with a vertical colour grade in a layer, and shrinks that layer onto the target
 * canvas. The radar disc is drawn per pixel at final size, while the arrow is filled supersampled
 * and then downsampled.
 */
#include "interface_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "canvas.h"
#include "prng.h"
#include "stroke_font.h"

namespace {

constexpr int supersampling = 4;

struct Lettering {
    std::string text;
    TextStyle style;     // in final pixels
    Colour top, bottom;  // fill, graded down the letters
    Colour edge;
    Colour glow;  // alpha 0 for none
};

// Letters with a graded fill, a dark edge and an optional soft glow, centred on (cx, cy).
void paintLettering(Canvas& canvas, const Lettering& lettering, double cx, double cy) {
    // The canvas coordinates, the text height and the stroke are all scaled into sample units
    // before drawing. The other style values pass through unchanged.
    const int w = canvas.width() * supersampling, h = canvas.height() * supersampling;
    TextStyle style = lettering.style;
    style.height *= supersampling;
    style.stroke *= supersampling;
    Field letters(w, h);
    drawTextCentred(letters, lettering.text, cx * supersampling, cy * supersampling, style);

    Field edge = letters;
    // The edge is the letters blurred by one final pixel and boosted 3.5 times, so it stays solid
    // just outside the strokes.
    edge.blur(supersampling);
    edge.scale(3.5f);
    edge.clamp01();
    Canvas layer(w, h);
    // The glow is skipped when its alpha is 0. Otherwise, a blur four times wider gives a soft
    // halo beneath the edge.
    if (lettering.glow.a > 0.0f) {
        Field glow = letters;
        glow.blur(supersampling * 4);
        glow.scale(1.6f);
        glow.clamp01();
        layer.paint(glow, lettering.glow);
    }
    layer.paint(edge, lettering.edge);
    // The grade runs from the top of the letter box to its bottom. With height 44 scaled to 176
    // samples and cy 62 at sample 248, top is 160, and sample row 248 gets t = 0.5.
    const double top = cy * supersampling - style.height * 0.5;
    for (int y = 0; y < h; ++y) {
        const float t = static_cast<float>(std::clamp((y - top) / style.height, 0.0, 1.0));
        const Colour fill = mix(lettering.top, lettering.bottom, t);
        // Letter coverage is the blend weight, so the fill covers the edge inside the strokes and
        // partly covers it along their soft borders.
        for (int x = 0; x < w; ++x) layer.blend(x, y, fill, letters.at(x, y));
    }
    canvas.paint(layer.downsampled(supersampling));
}

Canvas loadingBackdrop() {
    constexpr int width = 400, height = 200;
    Canvas canvas(width, height);
    Prng random(0x10AD);
    for (int y = 0; y < height; ++y) {
        // The horizon is at t = 0.62, which is row 124 of 200. The sky grades over 0..0.62, and
        // the sea grades darker from there toward the bottom.
        const float t = static_cast<float>(y) / height;
        const Colour sky = mix(rgb(6, 14, 30), rgb(20, 52, 86), t / 0.62f);
        const Colour sea = mix(rgb(14, 40, 66), rgb(4, 14, 26), (t - 0.62f) / 0.38f);
        for (int x = 0; x < width; ++x) {
            Colour c = t < 0.62f ? sky : sea;
            if (t >= 0.62f) {
                const double ripple = std::sin(x * 0.11 + y * y * 0.05) * std::sin(x * 0.023 - y * 0.4);
                // Two crossed sine products make the ripples. Only positive values lighten, and
                // their strength shrinks with depth through 1 - t.
                c = mix(c, rgb(60, 110, 150), static_cast<float>(std::max(0.0, ripple) * 0.25 * (1.0 - t)));
            }
            canvas.set(x, y, c);
        }
    }
    for (int i = 0; i < 70; ++i) {
        // Seventy stars at random opacity, placed in the top 55 percent, rows 0 to 109.
        const int x = random.below(width), y = random.below(static_cast<int>(height * 0.55));
        canvas.blend(x, y, rgb(220, 230, 255), static_cast<float>(random.range(0.2, 0.8)));
    }
    // A faint bright line along the horizon row.
    for (int x = 0; x < width; ++x) canvas.blend(x, 124, rgb(120, 170, 210), 0.35f);
    paintLettering(canvas,
                   {"TALVORIC",
                    {44.0, 7.0, 0.18, 1.4},
                    rgb(255, 255, 255),
                    rgb(150, 196, 236),
                    rgb(4, 10, 22),
                    rgb(60, 140, 255, 0.55f)},
                   200, 62);
    paintLettering(canvas,
                   {"CONVOY ESCORT",
                    {9.0, 1.8, 0.0, 2.4},
                    rgb(170, 200, 228),
                    rgb(130, 170, 210),
                    rgb(4, 10, 22, 0.8f),
                    rgb(0, 0, 0, 0.0f)},
                   200, 104);
    return canvas;
}

Canvas titleBanner() {
    Canvas canvas(400, 100);
    paintLettering(canvas,
                   {"TALVORIC",
                    {56.0, 9.0, 0.18, 1.3},
                    rgb(255, 255, 255),
                    rgb(200, 214, 230),
                    rgb(10, 20, 36),
                    rgb(20, 40, 70, 0.6f)},
                   200, 50);
    return canvas;
}

Canvas resultBanner(const std::string& text, const Colour& top, const Colour& bottom, const Colour& glow) {
    Canvas canvas(600, 100);
    paintLettering(canvas, {text, {38.0, 6.5, 0.12, 1.5}, top, bottom, rgb(12, 8, 6), glow}, 300, 50);
    return canvas;
}

// The radar disc: a bright rim with ticks, two range rings and a faint cross.
Canvas radarDisc() {
    constexpr int size = 176;
    const Colour green = rgb(90, 240, 140);
    Canvas canvas(size, size);
    const double c = size * 0.5;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double dx = x + 0.5 - c, dy = y + 0.5 - c;
            const double r = std::hypot(dx, dy);
            // Adding 360 keeps the angle positive, so fmod gives 0..30 for the tick test. Ticks
            // fall within 0.9 degree of each 30-degree mark.
            const double angle = std::atan2(dy, dx) * 180.0 / std::numbers::pi + 360.0;
            auto band = [&](double radius, double width) {
                return std::exp(-std::pow((r - radius) / width, 2.0));
            };
            // Rings at radii 85 (the rim), 81.5, 58 and 29 pixels, each a Gaussian band of the
            // given width.
            double a = band(85.0, 1.4) * 0.95 + band(81.5, 0.7) * 0.35 + band(58.0, 0.6) * 0.22 +
                       band(29.0, 0.6) * 0.22;
            const double tick = std::fmod(angle, 30.0);
            if (r > 76.0 && r < 84.0 && (tick < 0.9 || tick > 29.1)) a += 0.7;
            if (r < 84.0 && (std::abs(dx) < 0.5 || std::abs(dy) < 0.5)) a += 0.14;
            // A faint wash rises from 0 at radius 40 to 0.07 near the rim and stops at radius 84.
            a += 0.07 * std::clamp((r - 40.0) / 45.0, 0.0, 1.0) * (r < 84.0 ? 1.0 : 0.0);
            canvas.set(x, y, {green.r, green.g, green.b, static_cast<float>(std::min(1.0, a))});
        }
    }
    return canvas;
}

// An arrow pointing up; only its shape matters, the game draws it in one colour.
Canvas arrow() {
    constexpr int size = 64;
    Field shape(size * supersampling, size * supersampling);
    std::vector<Point> outline = {{32, 4}, {60, 34}, {43, 34}, {43, 60}, {21, 60}, {21, 34}, {4, 34}};
    // The outline is written in final pixels and scaled to samples, so downsampling gives smooth
    // edges.
    for (Point& p : outline) p = {p.x * supersampling, p.y * supersampling};
    shape.fillPolygon(outline, 1.0f);
    Canvas canvas(size, size);
    canvas.paint(shape.downsampled(supersampling), rgb(255, 255, 255));
    return canvas;
}

}  // namespace

void drawInterfaceArt(const std::string& folder) {
    const std::string path = folder + "/";
    writePng(path + "loading.png", loadingBackdrop());
    writePng(path + "zelbar_banner3.png", titleBanner());
    writePng(path + "ui_mission_failure.png",
             resultBanner("MISSION FAILED", rgb(255, 120, 100), rgb(190, 30, 24), rgb(0, 0, 0, 0.6f)));
    writePng(path + "ui_mission_success.png",
             resultBanner("MISSION COMPLETE", rgb(255, 255, 255), rgb(170, 214, 255), rgb(10, 30, 70, 0.7f)));
    writePng(path + "radar_big.png", radarDisc());
    writePng(path + "arrow.png", arrow());
}
