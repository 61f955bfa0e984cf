#include "game/frontend/circle_outline.h"

#include <cmath>
#include <numbers>

#include "platform/draw.h"
#include "platform/truncate.h"

namespace {

struct Point {
    float x, y;
};

Point onCircle(int32_t x, int32_t y, int32_t radius, double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    return {static_cast<float>(x + radius * std::cos(radians)),
            static_cast<float>(y + radius * std::sin(radians))};
}

}  // namespace

int32_t circleSegmentCount(int32_t radius, int32_t segments) {
    if (segments != 0 || radius < 0) return segments > 0 ? segments : 0;
    if (radius <= 100) return radius;
    if (radius <= 300) return truncToInt(radius / 3.5);
    if (radius <= 400) return truncToInt(radius / 4.5);
    return truncToInt(radius / 5.5);
}

void drawCircleOutline(int32_t x, int32_t y, int32_t radius, int32_t segments) {
    const int32_t count = circleSegmentCount(radius, segments);
    if (count == 0) return;
    const float step = static_cast<float>(360.0 / count);
    // The angle adds up in single precision and may fall just short of 360 after the
    // last segment; counting the segments keeps that sliver from drawing one more.
    float angle = 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        const Point from = onCircle(x, y, radius, angle);
        const Point to = onCircle(x, y, radius, double(angle) + step);
        DrawLine(from.x, from.y, to.x, to.y);
        angle = static_cast<float>(double(angle) + step);
    }
}
