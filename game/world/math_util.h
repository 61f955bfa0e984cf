#pragma once

#include <cstdint>

// Angles are degrees: 0 points to +x, 90 down the screen (+y), positive turning is
// clockwise on the screen. Every part of a mission measures angles and distances
// through here so that they all agree.
class MathUtil {
public:
    // One step only: 360 or more loses 360, then below 0 gains 360, so inputs from
    // -360 up to 720 land in [0, 360) and others stay outside.
    static float WrapAngle(float angle);

    // Squared distance between integer points. Formed in 64 bits and saturated at the
    // 32-bit maximum, so far-apart points never come out negative.
    static int32_t DistanceSquared(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // The square root of the exact squared distance, truncated toward zero and
    // saturated at the 32-bit maximum.
    static int32_t Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    static float Sin(float angle);
    static float Cos(float angle);

    // The direction from (x0, y0) to (x1, y1): 90 - atan2(x difference, y difference),
    // in [-90, 270]. Coincident points give 90. Callers that want an integer
    // truncate this value before they wrap it.
    static double Direction(double x0, double y0, double x1, double y1);
};
