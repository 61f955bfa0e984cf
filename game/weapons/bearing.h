#pragma once

#include <cmath>
#include <numbers>

// The direction from (fromX, fromY) to (toX, toY) in degrees as the C library's atan2
// gives it: from -180 to 180, measured from +x toward +y (down the screen). Hits,
// blasts and the turret aim this way; MathUtil::Direction points the same way but
// spans -90 to 270, which truncates differently.
inline double bearingDegrees(double fromX, double fromY, double toX, double toY) {
    return std::atan2(toY - fromY, toX - fromX) * (180.0 / std::numbers::pi);
}
