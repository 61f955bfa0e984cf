/*
 * Tests segments against ship circles: a cheap bounding-square rejection first, then the exact
 * squared distance from the centre to the segment, compared with the squared radius.
 */
#include "game/weapons/segment_hit.h"

#include <cstdint>

#include "game/world/ship.h"
#include "game/world/ship_info.h"

namespace {

// Both ends beyond the same side of the square of half-width r about (sx, sy).
bool beyondOneSide(double sx, double sy, int r, int ax, int ay, int bx, int by) {
    const double right = sx + r, left = sx - r, bottom = sy + r, top = sy - r;
    return (ax > right && bx > right) || (ax < left && bx < left) || (ay > bottom && by > bottom) ||
           (ay < top && by < top);
}

}  // namespace

int segmentHitsCircle(const Ship& ship, int ax, int ay, int bx, int by) {
    if (!ship.type) return 0;
    const int r = ship.type->radius;
    if (beyondOneSide(ship.x, ship.y, r, ax, ay, bx, by)) return 0;
    // Squared in 64 bits so that a large radius cannot overflow an int.
    const int64_t radiusSquared = int64_t{r} * r;
    return segmentDistanceSquared(ax, ay, bx, by, ship.x, ship.y) <= static_cast<double>(radiusSquared) ? 1
                                                                                                        : 0;
}

double segmentDistanceSquared(int ax, int ay, int bx, int by, double px, double py) {
    const double dx = static_cast<double>(bx) - ax;
    const double dy = static_cast<double>(by) - ay;
    double closestX = ax, closestY = ay;
    if (dx != 0 || dy != 0) {
        // t marks where the perpendicular from P meets the line, with 0 at A and 1 at B; below 0
        // the closest point stays A. For A(0,0), B(10,0) and P(5,3), t is 0.5, the closest point
        // is (5,0) and the result is 9.
        const double t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
        if (t > 1) {
            closestX = bx;
            closestY = by;
        } else if (t >= 0) {
            closestX = ax + t * dx;
            closestY = ay + t * dy;
        }
    }
    return (px - closestX) * (px - closestX) + (py - closestY) * (py - closestY);
}
