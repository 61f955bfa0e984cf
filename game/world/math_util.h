#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Angles are degrees: 0 points to +x, 90 down the screen (+y), positive turning is
// clockwise on the screen. Every part of a mission measures angles and distances
// through here so that they all agree.
class MathUtil {
public:
    // One step only: 360 or more loses 360, then below 0 gains 360, so inputs from
    // -360 up to 720 land in [0, 360) and others stay outside.
    static float WrapAngle(float angle);

    // Squared distance between integer points. Formed in 64 bits and saturated at the
    // 32-bit maximum, so far-apart points never come out negative. Inline: the pilots'
    // searches for the nearest ship measure thousands of pairs a frame.
    static int32_t DistanceSquared(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        constexpr uint64_t limit = std::numeric_limits<int32_t>::max();
        return static_cast<int32_t>(saturatedSquare(x1, y1, x2, y2, limit));
    }
    // The square root of the exact squared distance, truncated toward zero and
    // saturated at the 32-bit maximum.
    static int32_t Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    static float Sin(float angle);
    static float Cos(float angle);

    // The direction from (x0, y0) to (x1, y1): 90 - atan2(x difference, y difference),
    // in [-90, 270]. Coincident points give 90. Callers that want an integer
    // truncate this value before they wrap it.
    static double Direction(double x0, double y0, double x1, double y1);

private:
    // The squared distance, or `limit` when it is that much or more. Both squares fit in
    // 64 unsigned bits; once either reaches the limit the sum does not matter any more,
    // so the sum never overflows.
    static uint64_t saturatedSquare(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint64_t limit) {
        const auto dx = static_cast<uint64_t>(x1 > x2 ? int64_t{x1} - x2 : int64_t{x2} - x1);
        const auto dy = static_cast<uint64_t>(y1 > y2 ? int64_t{y1} - y2 : int64_t{y2} - y1);
        const uint64_t dxSquared = dx * dx;
        const uint64_t dySquared = dy * dy;
        if (dxSquared >= limit || dySquared >= limit) return limit;
        return std::min(dxSquared + dySquared, limit);
    }
};
