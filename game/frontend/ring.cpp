#include "game/frontend/ring.h"

#include <cmath>
#include <numbers>

#include "game/frontend/circle_outline.h"
#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/truncate.h"

namespace {

constexpr float dotSize = 10.0f;

}  // namespace

std::shared_ptr<Ring> Ring::Create(int32_t x, int32_t y, int32_t radius, int32_t dot) {
    auto ring = std::make_shared<Ring>();
    ring->x = x;
    ring->y = y;
    ring->radius = radius;
    ring->dot = dot;
    return ring;
}

void Ring::Draw(float scale) const {
    const double scaledRadius = double(scale) * radius;
    setLineSmoothing(true);

    SetColor(255, 255, 255);
    SetAlpha(0.7f);
    SetOrigin(0.0f, 0.0f);
    const auto diameter = static_cast<float>(scaledRadius * 2.0);
    DrawOval(static_cast<float>(x - scaledRadius), static_cast<float>(y - scaledRadius), diameter, diameter);

    SetAlpha(1.0f);
    SetColor(0, 0, 0);
    SetLineWidth(4.0f);
    drawCircleOutline(x, y, truncToInt(scaledRadius), 0);

    if (dot != 0) {
        SetColor(255, 255, 0);
        // Whole degrees from the clock: one turn every 1800 ms.
        const double radians = double(MilliSecs() / 5) * std::numbers::pi / 180.0;
        DrawOval(static_cast<float>(x + scaledRadius * std::cos(radians) - dotSize / 2),
                 static_cast<float>(y + scaledRadius * std::sin(radians) - dotSize / 2), dotSize, dotSize);
    }
    SetColor(255, 255, 255);
}
