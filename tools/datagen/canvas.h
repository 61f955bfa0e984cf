#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "field.h"

// A colour with straight (not premultiplied) alpha, each part 0 to 1.
struct Colour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

// From 0-255 parts, for colours written the way the game's files write them.
Colour rgb(int red, int green, int blue, float alpha = 1.0f);
Colour mix(const Colour& from, const Colour& to, float t);
Colour scaled(const Colour& colour, float factor);

// An RGBA drawing surface, premultiplied internally so that layers compose exactly.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Straight-alpha colour of a pixel.
    Colour pixel(int x, int y) const;
    // Replaces a pixel.
    void set(int x, int y, const Colour& colour);
    // Source-over with the colour's alpha times the coverage.
    void blend(int x, int y, const Colour& colour, float coverage);
    // Paints the colour through a coverage field of the same size.
    void paint(const Field& coverage, const Colour& colour);
    // Paints a canvas of the same size over this one.
    void paint(const Canvas& layer);
    // Multiplies the colour (not the alpha) of every pixel by the field.
    void light(const Field& brightness);
    // The alpha channel as a field.
    Field alpha() const;

    Canvas downsampled(int factor) const;

    // 8-bit RGBA, straight alpha. The colour of fully transparent pixels is spread in
    // from their neighbours, so filtered and mip-mapped edges do not darken.
    std::vector<uint8_t> rgba8() const;

private:
    struct Premultiplied {
        float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    };
    Premultiplied& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Premultiplied& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    int width_;
    int height_;
    std::vector<Premultiplied> pixels_;
};

void writePng(const std::string& path, const Canvas& canvas);
