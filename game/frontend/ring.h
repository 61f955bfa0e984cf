#pragma once

#include <cstdint>
#include <memory>

// The translucent white disc with a black outline that frames the menus, optionally with
// a yellow dot circling on its outline.
class Ring {
public:
    static std::shared_ptr<Ring> Create(int32_t x, int32_t y, int32_t radius, int32_t dot);

    // The ring at its radius times `scale` (at least 0). Leaves colour white, alpha 1,
    // line width 4 and origin (0, 0) set, and line smoothing and blending switched on.
    void Draw(float scale) const;

    int32_t x = 0;
    int32_t y = 0;
    int32_t radius = 0;
    int32_t dot = 0;  // nonzero: the dot circles once every 1800 ms, clockwise
};
