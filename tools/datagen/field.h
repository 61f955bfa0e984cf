#pragma once

#include <cstddef>
#include <vector>

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// A grid of reals: coverage masks, height maps and light maps of the drawings.
// Shapes are sampled at pixel centres; drawing on a larger grid and shrinking it
// (downsampled) gives smooth edges.
class Field {
public:
    Field(int width, int height, float fill = 0.0f);

    int width() const { return width_; }
    int height() const { return height_; }
    float& at(int x, int y) { return values_[static_cast<size_t>(y) * width_ + x]; }
    float at(int x, int y) const { return values_[static_cast<size_t>(y) * width_ + x]; }
    // The value at (x, y), or 0 outside the grid.
    float get(int x, int y) const;

    // Sets `value` where the shape covers a pixel centre (even-odd rule for polygons).
    void fillPolygon(const std::vector<Point>& points, float value);
    void fillCapsule(Point a, Point b, double radius, float value);

    // Three box-blur passes each way: close to a Gaussian spreading about `radius` pixels.
    void blur(int radius);
    // The mean of each factor x factor block.
    Field downsampled(int factor) const;

    void scale(float factor);
    void clamp01();

private:
    void boxBlurRows(int radius);
    void transpose();

    int width_;
    int height_;
    std::vector<float> values_;
};
