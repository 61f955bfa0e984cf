/*
 * Degree-based trigonometry and integer distances for mission code; distance reuses the header's
 * saturated 64-bit square and adds an exact integer root.
 */
#include "game/world/math_util.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr int64_t int32Max = std::numeric_limits<int32_t>::max();
constexpr double radiansPerDegree = std::numbers::pi / 180.0;

// floor(sqrt(value)), exact for every 64-bit value below 2^62.
uint64_t integerSquareRoot(uint64_t value) {
    // The double estimate can be one off for large values, so the two loops step it down, then up,
    // to the exact floor.
    uint64_t root = static_cast<uint64_t>(std::sqrt(static_cast<double>(value)));
    while (root * root > value) --root;
    while ((root + 1) * (root + 1) <= value) ++root;
    return root;
}

}  // namespace

float MathUtil::WrapAngle(float angle) {
    float wrapped = angle;
    if (wrapped >= 360.0f) wrapped = static_cast<float>(double{wrapped} - 360.0);
    if (wrapped < 0.0f) wrapped = static_cast<float>(double{wrapped} + 360.0);
    return wrapped;
}

int32_t MathUtil::Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // Any square of int32Max squared or more has a root of at least int32Max, so saturating there
    // skips the root without changing the answer.
    constexpr uint64_t saturatedLimit = static_cast<uint64_t>(int32Max) * int32Max;
    const uint64_t squared = saturatedSquare(x1, y1, x2, y2, saturatedLimit);
    if (squared >= saturatedLimit) return static_cast<int32_t>(int32Max);
    return static_cast<int32_t>(integerSquareRoot(squared));
}

float MathUtil::Sin(float angle) { return static_cast<float>(std::sin(angle * radiansPerDegree)); }

float MathUtil::Cos(float angle) { return static_cast<float>(std::cos(angle * radiansPerDegree)); }

double MathUtil::Direction(double x0, double y0, double x1, double y1) {
    // The swapped atan2 arguments measure from +y, and 90 minus that measures from +x: a point
    // straight to the right gives 90 - 90 = 0.
    return 90.0 - std::atan2(x1 - x0, y1 - y0) / radiansPerDegree;
}
