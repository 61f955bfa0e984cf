#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "shapes.h"

// A ship drawn from layered plates. Coordinates are pixels from the image centre with
// the nose toward +x and +y down the image; later plates lie on top of earlier ones.
struct HullDesign {
    struct Plate {
        Outline outline;
        Colour colour;
        float height;  // 0 to 1: raised plates catch the light on their bevels
    };
    struct Stroke {
        Point a, b;
        double width;
        Colour colour;
    };
    struct Lamp {
        Point at;
        double radius;
        Colour colour;
    };
    struct Nozzle {
        Point at;
        double size;
    };

    // An empty drawing on a width x height canvas; `flame` colours its engines and
    // `edge` the outline round its silhouette.
    HullDesign(std::string name, int width, int height, const Colour& flame,
               const Colour& edge = rgb(12, 14, 20));

    std::string name;
    int width;
    int height;
    Colour flame;
    Colour edge;
    std::vector<Plate> plates;
    std::vector<Stroke> strokes;
    std::vector<Lamp> lamps;
    std::vector<Nozzle> nozzles;

    void plate(const Outline& outline, const Colour& colour, float height);
    // The plate and its reflection across the centre line.
    void platePair(const Outline& outline, const Colour& colour, float height);
    void stroke(Point a, Point b, double width, const Colour& colour);
    void strokePair(Point a, Point b, double width, const Colour& colour);
    void lamp(Point at, double radius, const Colour& colour);
    void nozzle(Point at, double size);
    void nozzlePair(Point at, double size);
};

// The lit hull with its outline.
Canvas paintHull(const HullDesign& design);
// The engine flames, on a canvas of the same size, meant to be drawn additively.
Canvas paintEngineGlow(const HullDesign& design);
