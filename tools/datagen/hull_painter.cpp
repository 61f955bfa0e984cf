/*
 * Paints a ship sprite from a HullDesign at four times its final size and shrinks it for smooth
 * edges. Plates fill flat colours and a height map, and the blurred height map gives bevels that
 * set a brightness and a gloss highlight for each sample. A blurred silhouette becomes a dark rim
 * underneath, and lamps are added on top before the downsample. The design's builder methods only
 * append to its lists, and list order is painting order. Engine flames are drawn separately at
 * final resolution from the nozzles.
 */
#include "hull_painter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Shared by coordinate conversion, stroke widths, lamp radii and the final downsample, so all four
// stay in step.
constexpr int supersampling = 4;

struct Vector3 {
    double x, y, z;
};

Vector3 normalised(Vector3 v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}

// The light comes from ahead of the ship, from its left and from above.
const Vector3 lightDirection = normalised({0.45, -0.55, 0.8});
// The halfway vector between the light and a viewer looking straight down +z, used for the
// specular term.
const Vector3 halfway = normalised({lightDirection.x, lightDirection.y, lightDirection.z + 1.0});

// From drawing coordinates (pixels from the centre) to the supersampled grid.
Point toSamples(const HullDesign& design, Point p) {
    // For example, with a design 48 pixels wide, the centre x = 0 maps to 24 * 4 = 96 samples.
    return {(p.x + design.width * 0.5) * supersampling, (p.y + design.height * 0.5) * supersampling};
}

Outline toSamples(const HullDesign& design, const Outline& outline) {
    Outline points;
    for (const Point& p : outline) points.push_back(toSamples(design, p));
    return points;
}

// Flat colours of the plates and strokes, and the height of the topmost plate.
void layPlates(const HullDesign& design, Canvas& albedo, Field& heights) {
    // Each plate gets its own mask so that its colour covers whatever lies below. fillPolygon
    // overwrites the heights, so the last plate at each sample decides its height.
    const int w = albedo.width(), h = albedo.height();
    for (const HullDesign::Plate& plate : design.plates) {
        Field mask(w, h);
        const Outline points = toSamples(design, plate.outline);
        mask.fillPolygon(points, 1.0f);
        albedo.paint(mask, plate.colour);
        heights.fillPolygon(points, plate.height);
    }
    for (const HullDesign::Stroke& stroke : design.strokes) {
        Field mask(w, h);
        // Stroke width is a full width in pixels, so half of it times the supersampling factor
        // gives the capsule radius in samples.
        mask.fillCapsule(toSamples(design, stroke.a), toSamples(design, stroke.b),
                         stroke.width * 0.5 * supersampling, 1.0f);
        albedo.paint(mask, stroke.colour);
    }
}

// Bevels from the blurred height map: a brightness factor and a gloss highlight per sample.
void shade(const Field& heights, const Field& coverage, Field& brightness, Field& gloss) {
    // Two blurs of the same heights: a narrow one of 5 samples for sharp plate bevels, and a wide
    // one of 16 for the broad body curve, which adds in at half weight.
    Field bevel = heights;
    bevel.blur(5);
    Field body = heights;
    body.blur(16);
    const double slope = 10.0;
    for (int y = 0; y < heights.height(); ++y) {
        for (int x = 0; x < heights.width(); ++x) {
            auto surface = [&](int sx, int sy) { return bevel.get(sx, sy) + 0.5 * body.get(sx, sy); };
            // Central differences of the surface. get reads 0 beyond the grid, so the outer border
            // slopes down to nothing.
            const double gx = (surface(x + 1, y) - surface(x - 1, y)) * 0.5;
            const double gy = (surface(x, y + 1) - surface(x, y - 1)) * 0.5;
            // slope exaggerates the gradient before normalising, because the heights only span 0
            // to 1.
            const Vector3 n = normalised({-gx * slope, -gy * slope, 1.0});
            const double diffuse =
                std::max(0.0, n.x * lightDirection.x + n.y * lightDirection.y + n.z * lightDirection.z);
            const double facing = std::max(0.0, n.x * halfway.x + n.y * halfway.y + n.z * halfway.z);
            // Plates standing higher than their surroundings shade the plates below them.
            const double occlusion = 1.0 - 0.9 * std::clamp(body.at(x, y) - heights.at(x, y), 0.0f, 0.45f);
            // A flat face has normal (0, 0, 1), so diffuse is the light's z of about 0.748, and
            // brightness is 0.45 + 0.75 * 0.748 ≈ 1.01 before occlusion. The 0.45 clamp keeps the
            // strongest occlusion at 1 - 0.405 ≈ 0.6.
            brightness.at(x, y) = static_cast<float>((0.45 + 0.75 * diffuse) * occlusion);
            // The exponent 28 keeps the highlight narrow, and multiplying by coverage keeps gloss
            // off empty samples.
            gloss.at(x, y) = static_cast<float>(std::pow(facing, 28.0) * 0.45 * coverage.at(x, y));
        }
    }
}

void paintLamps(const HullDesign& design, Canvas& canvas) {
    for (const HullDesign::Lamp& lamp : design.lamps) {
        const Point c = toSamples(design, lamp.at);
        const double r = lamp.radius * supersampling;
        // Samples out to three lamp radii are visited, clipped to the canvas. The halo is 0.55 at
        // the centre and about 0.55 * e^-0.7 ≈ 0.27 one radius out.
        const double reach = r * 3.0;
        for (int y = std::max(0, int(c.y - reach)); y < std::min(canvas.height(), int(c.y + reach) + 1);
             ++y) {
            for (int x = std::max(0, int(c.x - reach)); x < std::min(canvas.width(), int(c.x + reach) + 1);
                 ++x) {
                const double d = std::hypot(x + 0.5 - c.x, y + 0.5 - c.y) / r;
                const float halo = static_cast<float>(0.55 * std::exp(-d * d * 0.7));
                canvas.blend(x, y, lamp.colour, halo);
                // Within 0.6 of the radius, a solid core of the lamp colour mixed 70 percent
                // toward white covers the halo.
                if (d < 0.6) canvas.blend(x, y, mix(lamp.colour, rgb(255, 255, 255), 0.7f), 1.0f);
            }
        }
    }
}

}  // namespace

HullDesign::HullDesign(std::string name, int width, int height, const Colour& flame, const Colour& edge)
    : name(std::move(name)), width(width), height(height), flame(flame), edge(edge) {}

void HullDesign::plate(const Outline& outline, const Colour& colour, float height) {
    plates.push_back({outline, colour, height});
}

void HullDesign::platePair(const Outline& outline, const Colour& colour, float height) {
    plate(outline, colour, height);
    plate(reflected(outline), colour, height);
}

void HullDesign::stroke(Point a, Point b, double width, const Colour& colour) {
    strokes.push_back({a, b, width, colour});
}

void HullDesign::strokePair(Point a, Point b, double width, const Colour& colour) {
    stroke(a, b, width, colour);
    // The mirror negates y, because the ship's centre line is y = 0 with the nose toward +x.
    stroke({a.x, -a.y}, {b.x, -b.y}, width, colour);
}

void HullDesign::lamp(Point at, double radius, const Colour& colour) {
    lamps.push_back({at, radius, colour});
}

void HullDesign::nozzle(Point at, double size) { nozzles.push_back({at, size}); }

void HullDesign::nozzlePair(Point at, double size) {
    nozzle(at, size);
    nozzle({at.x, -at.y}, size);
}

Canvas paintHull(const HullDesign& design) {
    const int w = design.width * supersampling, h = design.height * supersampling;
    Canvas albedo(w, h);
    Field heights(w, h);
    layPlates(design, albedo, heights);

    // Coverage is taken from the albedo alpha before lighting and gloss, so it is the plain
    // silhouette.
    const Field coverage = albedo.alpha();
    Field brightness(w, h), gloss(w, h);
    shade(heights, coverage, brightness, gloss);
    albedo.light(brightness);
    albedo.paint(gloss, rgb(255, 255, 255));

    // The rim is the silhouette blurred by one final pixel, tripled and clamped. It is painted
    // beneath the albedo, so it shows only as a dark band just outside the hull.
    Field rim = coverage;
    rim.blur(supersampling);
    rim.scale(3.0f);
    rim.clamp01();
    Canvas result(w, h);
    result.paint(rim, design.edge);
    result.paint(albedo);
    paintLamps(design, result);
    return result.downsampled(supersampling);
}

Canvas paintEngineGlow(const HullDesign& design) {
    // Drawn at final resolution without supersampling, since the glow has no hard edges.
    Canvas glow(design.width, design.height);
    for (int y = 0; y < design.height; ++y) {
        for (int x = 0; x < design.width; ++x) {
            const double px = x + 0.5 - design.width * 0.5;
            const double py = y + 0.5 - design.height * 0.5;
            double strength = 0.0;
            for (const HullDesign::Nozzle& nozzle : design.nozzles) {
                // behind is positive toward -x, away from the nose. The flame stretches 4.5 sizes
                // that way and only 0.8 sizes ahead, and it widens from 0.85 sizes to 1.1 sizes at
                // one flame length behind.
                const double behind = nozzle.at.x - px;
                const double side = py - nozzle.at.y;
                const double length = behind >= 0.0 ? nozzle.size * 4.5 : nozzle.size * 0.8;
                const double spread =
                    nozzle.size * (0.85 + 0.25 * std::max(0.0, behind) / (nozzle.size * 4.5));
                strength +=
                    std::exp(-(behind * behind) / (length * length) - (side * side) / (spread * spread));
            }
            strength = std::min(1.0, strength);
            // Pixels under 0.004 are left as constructed. Stronger ones whiten toward the core by
            // up to 45 percent with strength squared, and alpha reaches 1 at a strength of about
            // 0.87.
            if (strength < 0.004) continue;
            const float core = static_cast<float>(strength * strength);
            Colour colour = mix(design.flame, rgb(255, 255, 255), core * 0.45f);
            colour.a = static_cast<float>(std::min(1.0, strength * 1.15));
            glow.set(x, y, colour);
        }
    }
    return glow;
}
