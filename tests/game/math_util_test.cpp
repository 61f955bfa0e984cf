/*
 * Checks the angle and distance helpers the game world uses. WrapAngle shifts an angle by a single
 * 360 degrees, and Direction measures angles with y growing down the screen. Distance and
 * DistanceSquared truncate their results and saturate instead of overflowing 32 bits. Each test
 * walks a table of inputs with expected outputs. The truncation test chains Direction, truncToInt
 * and WrapAngle in the order a caller uses them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/world/math_util.h"
#include "platform/truncate.h"

namespace {

// Ceiling that the squared and plain distances clamp to in the saturation cases.
constexpr int32_t int32Max = std::numeric_limits<int32_t>::max();

// Only one 360 is added or removed: 725 gives 365 and −400 gives −40, so an angle more than a turn
// out of range stays out of range.
TEST(MathUtil, WrapAngleTakesOneStepOnly) {
    const struct {
        float angle, wrapped;
    } cases[] = {
        {0, 0},     {359.5f, 359.5f}, {360, 0},    {-30, 330},      {719, 359},
        {725, 365}, {-360, 0},        {-400, -40}, {-0.5f, 359.5f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(MathUtil::WrapAngle(c.angle), c.wrapped) << c.angle;
}

// A negative y points up the screen, so (0, −10) gives −90, not 270; only WrapAngle turns it into
// 270. Coincident points are expected to give 90.
TEST(MathUtil, DirectionPointsAlongTheScreenAxes) {
    const struct {
        double x, y, direction;
    } cases[] = {
        {10, 0, 0},     // right
        {0, 10, 90},    // down the screen
        {-10, 0, 180},  // left
        {0, -10, -90},  // up, which wraps to 270
        {0, 0, 90},     // coincident points
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(MathUtil::Direction(0, 0, c.x, c.y), c.direction) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(MathUtil::WrapAngle(static_cast<float>(MathUtil::Direction(0, 0, 0, -10))), 270);
    // The same result from any starting point.
    EXPECT_DOUBLE_EQ(MathUtil::Direction(100, 50, 90, 50), 180);
}

// A caller that wants an integer truncates toward zero before wrapping, so a
// direction just past -45 becomes -45 (not -46) and then 315.
TEST(MathUtil, DirectionsAreTruncatedTowardZeroBeforeWrapping) {
    const struct {
        double degrees;
        int truncated;
        float wrapped;
    } cases[] = {{-45.5, -45, 315}, {225.5, 225, 225}, {44.5, 44, 44}, {269.5, 269, 269}};
    for (const auto& c : cases) {
        // Converts degrees to radians with π taken as acos(−1). The point is set 1000 px out so
        // that Direction can recover the angle to within 1e-9.
        const double radians = c.degrees * std::acos(-1.0) / 180.0;
        const double direction =
            MathUtil::Direction(0, 0, 1000 * std::cos(radians), 1000 * std::sin(radians));
        EXPECT_NEAR(direction, c.degrees, 1e-9);
        EXPECT_EQ(truncToInt(direction), c.truncated);
        EXPECT_FLOAT_EQ(MathUtil::WrapAngle(static_cast<float>(truncToInt(direction))), c.wrapped);
    }
}

// (−3, 7) to (5, 1) is dx 8, dy −6, so 64 + 36 = 100. 46,340 is the largest span whose square,
// 2,147,395,600, still fits int32. The case of 9802 shows the root truncated: √9802 ≈ 99.005,
// which gives 99.
TEST(MathUtil, DistancesAreTruncatedSquareRoots) {
    const struct {
        int32_t x1, y1, x2, y2, squared, distance;
    } cases[] = {
        {0, 0, 3, 4, 25, 5},
        {0, 0, 1, 1, 2, 1},
        {10, 10, 10, 10, 0, 0},
        {-3, 7, 5, 1, 100, 10},
        {0, 0, 46340, 0, 46340 * 46340, 46340},
        {0, 0, 99, 0, 9801, 99},
        {0, 0, 99, 1, 9802, 99},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MathUtil::DistanceSquared(c.x1, c.y1, c.x2, c.y2), c.squared);
        EXPECT_EQ(MathUtil::Distance(c.x1, c.y1, c.x2, c.y2), c.distance);
    }
}

// Beyond 46,340 px the squared distance no longer fits 32 bits: it saturates rather
// than wrapping negative, and the distance itself stays exact.
TEST(MathUtil, FarPointsSaturateInsteadOfWrapping) {
    EXPECT_EQ(MathUtil::DistanceSquared(0, 0, 5000000, 0), int32Max);
    EXPECT_EQ(MathUtil::DistanceSquared(-2500000, 0, 2500000, 0), int32Max);
    EXPECT_EQ(MathUtil::DistanceSquared(0, 0, 46341, 0), int32Max);
    EXPECT_EQ(MathUtil::Distance(0, 0, 5000000, 0), 5000000);
    EXPECT_EQ(MathUtil::Distance(0, 0, 3000000, 4000000), 5000000);

    // Min to max spans 2^32 − 1 on each axis, more than int32 can hold even before squaring; the
    // tests expect both results clamped to int32Max.
    const int32_t lowest = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(MathUtil::DistanceSquared(lowest, lowest, int32Max, int32Max), int32Max);
    EXPECT_EQ(MathUtil::Distance(lowest, lowest, int32Max, int32Max), int32Max);
    EXPECT_EQ(MathUtil::Distance(0, 0, int32Max, 0), int32Max);
}

// A quarter turn of 90 gives sine 1 and −90 gives −1, so inputs are degrees, not radians.
TEST(MathUtil, SineAndCosineTakeDegrees) {
    const struct {
        float angle, sine, cosine;
    } cases[] = {{0, 0, 1}, {90, 1, 0}, {180, 0, -1}, {270, -1, 0}, {30, 0.5f, 0.8660254f}, {-90, -1, 0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(MathUtil::Sin(c.angle), c.sine, 1e-6) << c.angle;
        EXPECT_NEAR(MathUtil::Cos(c.angle), c.cosine, 1e-6) << c.angle;
    }
}

}  // namespace
