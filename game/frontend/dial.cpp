/*
 * Builds a dial at a fixed centre and radius, turns a point into its direction as a fraction of a
 * turn, and draws it as a filled disc with an outline.
 */
#include "game/frontend/dial.h"

#include <cmath>
#include <numbers>

#include "platform/draw.h"

std::shared_ptr<Dial> Dial::Create(int32_t x, int32_t y, int32_t radius) {
    auto dial = std::make_shared<Dial>();
    dial->x = x;
    dial->y = y;
    dial->radius = radius;
    return dial;
}

void Dial::SetFromPoint(int32_t px, int32_t py) {
    // Screen y grows downward, so a point straight below gives 90 degrees (value 0.25) and one
    // straight left gives 180 (value 0.5).
    const double degrees = std::atan2(double(py) - y, double(px) - x) * 180.0 / std::numbers::pi;
    value = static_cast<float>(degrees / 360.0);
}

void Dial::Draw() const {
    const auto left = static_cast<float>(double(x) - radius);
    const auto top = static_cast<float>(double(y) - radius);
    const auto size = static_cast<float>(2.0 * radius);
    SetAlpha(0.7f);
    SetColor(128, 128, 255);
    DrawOval(left, top, size, size);
    // The outline is the same oval drawn again in outline mode, which is switched off afterwards
    // so later polygons fill.
    setPolygonOutline(true);
    SetColor(0, 0, 0);
    SetAlpha(1.0f);
    DrawOval(left, top, size, size);
    setPolygonOutline(false);
}
