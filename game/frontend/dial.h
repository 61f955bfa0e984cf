#pragma once

#include <cstdint>
#include <memory>

// A round value dial: a blue disc with a black outline whose value is the direction of
// the last point given, in turns. The game itself makes none.
class Dial {
public:
    static std::shared_ptr<Dial> Create(int32_t x, int32_t y, int32_t radius);

    // The direction from the centre to the point, -0.5 to 0.5 turns (0 right, 0.25 down).
    void SetFromPoint(int32_t px, int32_t py);
    // The disc and its outline; the value is not shown.
    void Draw() const;

    int32_t x = 0;
    int32_t y = 0;
    int32_t radius = 0;
    float value = 0.0f;
};
