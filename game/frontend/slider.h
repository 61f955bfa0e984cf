#pragma once

#include <cstdint>
#include <memory>
#include <string>

// A horizontal slider dragged with the left mouse button; its owner reads and writes
// `value` directly.
class Slider {
public:
    static std::shared_ptr<Slider> Create(int32_t x, int32_t y, int32_t width);

    // While the left button is down with the pointer in the track's box (ten pixels
    // around it), the knob follows the pointer; the margins pin it to the end stops.
    void Update();
    // Track, knob, the label centred 40 pixels above and, below the left end, the value
    // shown as scale x value + offset: with `wholeNumber` as the sum of both truncated,
    // otherwise as a real with nine significant digits.
    void Draw(const std::string& label, float scale, float offset, bool wholeNumber) const;

    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;   // positive
    float value = 0.0f;  // 0 at the left end to 1 at the right end
};
