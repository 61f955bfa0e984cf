/*
 * Builds point lists for outlines: ellipses sampled at equal angles with no closing repeat of the
 * first point, rectangles, cubic Bézier curves of steps + 1 points including both ends, and joins
 * and mirror images of these. Because each curve keeps both of its ends, joining two curves that
 * share an end repeats that point.
 */
#include "shapes.h"

#include <cmath>
#include <numbers>

Outline ellipse(double cx, double cy, double rx, double ry, int steps) {
    Outline points;
    for (int i = 0; i < steps; ++i) {
        const double a = 2.0 * std::numbers::pi * i / steps;
        points.push_back({cx + std::cos(a) * rx, cy + std::sin(a) * ry});
    }
    return points;
}

Outline rectangle(double left, double top, double right, double bottom) {
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

Outline curve(Point a, Point b, Point c, Point d, int steps) {
    Outline points;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double u = 1.0 - t;
        const double wa = u * u * u, wb = 3 * u * u * t, wc = 3 * u * t * t, wd = t * t * t;
        points.push_back(
            {a.x * wa + b.x * wb + c.x * wc + d.x * wd, a.y * wa + b.y * wb + c.y * wc + d.y * wd});
    }
    return points;
}

Outline joined(std::initializer_list<Outline> pieces) {
    Outline points;
    for (const Outline& piece : pieces) points.insert(points.end(), piece.begin(), piece.end());
    return points;
}

Outline reflected(const Outline& outline) {
    Outline points;
    for (const Point& p : outline) points.push_back({p.x, -p.y});
    return points;
}

// Walks the half backwards and appends the mirror of each point that lies off the axis, so the
// axis ends are not doubled. For example, {24,0}, {18,-2.6}, {-17,-3.5}, {-17,0} gives six points
// ending at {18,2.6}.
Outline symmetric(const Outline& half) {
    Outline points = half;
    for (auto it = half.rbegin(); it != half.rend(); ++it) {
        if (it->y != 0.0) points.push_back({it->x, -it->y});
    }
    return points;
}
