/*
 * Implements Field, a row-major grid of floats. Scanline polygon fills and capsule fills set the
 * pixels whose centres fall inside a shape. Blurring is separable and built from repeated box
 * passes, and there is also block-average downsampling plus per-value scaling and clamping. blur
 * runs its row pass, transposes so that columns become rows, runs the pass again and transposes
 * back, so width and height end up unchanged.
 */
#include "field.h"

#include <algorithm>
#include <cmath>

Field::Field(int width, int height, float fill)
    : width_(width), height_(height), values_(static_cast<size_t>(width) * height, fill) {}

// Returns 0 beyond the grid, which the blur relies on to treat the outside as empty.
float Field::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0.0f;
    return at(x, y);
}

void Field::fillPolygon(const std::vector<Point>& points, float value) {
    const size_t count = points.size();
    if (count < 3) return;
    std::vector<double> crossings;
    for (int y = 0; y < height_; ++y) {
        const double sy = y + 0.5;
        crossings.clear();
        for (size_t i = 0; i < count; ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % count];
            // An edge counts only when its ends lie on opposite sides of the scanline, one at or
            // above it and one below. Horizontal edges are therefore skipped, and a vertex shared
            // by two edges is counted once.
            if ((a.y <= sy) == (b.y <= sy)) continue;
            crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Pixel x is filled when its centre x + 0.5 lies between a pair of crossings.
            // Crossings 2.3 and 5.7 give from = ceil(1.8) = 2 and to = floor(5.2) = 5. Sorted
            // crossings are taken in pairs for the even-odd rule, and a lone last crossing is
            // ignored.
            const int from = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5)));
            const int to = std::min(width_ - 1, static_cast<int>(std::floor(crossings[i + 1] - 0.5)));
            for (int x = from; x <= to; ++x) at(x, y) = value;
        }
    }
}

void Field::fillCapsule(Point a, Point b, double radius, float value) {
    // The box is the segment's bounds padded by the radius plus one pixel and clipped to the grid.
    const int left = std::max(0, static_cast<int>(std::min(a.x, b.x) - radius - 1));
    const int right = std::min(width_ - 1, static_cast<int>(std::max(a.x, b.x) + radius + 1));
    const int top = std::max(0, static_cast<int>(std::min(a.y, b.y) - radius - 1));
    const int bottom = std::min(height_ - 1, static_cast<int>(std::max(a.y, b.y) + radius + 1));
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const double px = x + 0.5 - a.x;
            const double py = y + 0.5 - a.y;
            // t projects the pixel centre onto the segment and is clamped to its ends, so the
            // distance is measured to the nearest point of the segment. A zero-length segment
            // gives a disc around a.
            double t = lengthSquared > 0.0 ? (px * dx + py * dy) / lengthSquared : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            const double ex = px - t * dx;
            const double ey = py - t * dy;
            if (ex * ex + ey * ey <= radius * radius) at(x, y) = value;
        }
    }
}

void Field::boxBlurRows(int radius) {
    std::vector<float> row(width_);
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    for (int y = 0; y < height_; ++y) {
        float* line = &values_[static_cast<size_t>(y) * width_];
        double sum = 0.0;
        // The window sum starts over -radius..radius and then slides by adding the entering value
        // and removing the leaving one. Values outside the grid count as 0 while the divisor stays
        // 2 * radius + 1, so the edges fade.
        for (int x = -radius; x <= radius; ++x) sum += get(x, y);
        for (int x = 0; x < width_; ++x) {
            row[x] = static_cast<float>(sum) * norm;
            sum += get(x + radius + 1, y) - get(x - radius, y);
        }
        // Results go to a separate row first because later window updates still read the unblurred
        // values of this row.
        std::copy(row.begin(), row.end(), line);
    }
}

void Field::transpose() {
    std::vector<float> turned(values_.size());
    for (int y = 0; y < height_; ++y) {
        // Element (x, y) moves to index x * height + y, which is (y, x) once width and height are
        // swapped below.
        for (int x = 0; x < width_; ++x) turned[static_cast<size_t>(x) * height_ + y] = at(x, y);
    }
    values_.swap(turned);
    std::swap(width_, height_);
}

void Field::blur(int radius) {
    if (radius < 1) return;
    for (int pass = 0; pass < 3; ++pass) boxBlurRows(radius);
    transpose();
    for (int pass = 0; pass < 3; ++pass) boxBlurRows(radius);
    transpose();
}

Field Field::downsampled(int factor) const {
    // Integer division drops leftover rows and columns, so a field 65 wide with factor 4 becomes
    // 16 wide.
    Field result(width_ / factor, height_ / factor);
    const float norm = 1.0f / static_cast<float>(factor * factor);
    for (int y = 0; y < result.height_; ++y) {
        for (int x = 0; x < result.width_; ++x) {
            float sum = 0.0f;
            for (int sy = 0; sy < factor; ++sy) {
                for (int sx = 0; sx < factor; ++sx) sum += at(x * factor + sx, y * factor + sy);
            }
            result.at(x, y) = sum * norm;
        }
    }
    return result;
}

void Field::scale(float factor) {
    for (float& value : values_) value *= factor;
}

void Field::clamp01() {
    for (float& value : values_) value = std::clamp(value, 0.0f, 1.0f);
}
