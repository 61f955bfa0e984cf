#pragma once

#include <limits>

// The part of the world a projectile or blast can touch in this frame: a ship whose
// bounding square misses the box cannot be hit by it, so the world need not offer it.
// Edges are inclusive; the default box reaches everywhere.
struct ReachBox {
    double left = -std::numeric_limits<double>::infinity();
    double top = -std::numeric_limits<double>::infinity();
    double right = std::numeric_limits<double>::infinity();
    double bottom = std::numeric_limits<double>::infinity();

    // The square of half-width `halfWidth` about (x, y).
    static ReachBox around(double x, double y, double halfWidth) {
        return {x - halfWidth, y - halfWidth, x + halfWidth, y + halfWidth};
    }
    // Reaches no ship at all: what can no longer hit anything.
    static ReachBox nowhere() { return {1.0, 1.0, 0.0, 0.0}; }
    bool empty() const { return left > right || top > bottom; }
};
