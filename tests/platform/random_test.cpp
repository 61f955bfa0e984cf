/*
 * Checks the seeded generator behind SeedRnd, Rand and Rnd. Reseeding replays the same sequence.
 * Scripted draws from scriptRandomDraws are used before seeded ones. Each call consumes exactly
 * one draw, so the order of calls decides every later value.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/random.h"
#include "support/platform_state.h"

namespace {

class RandomTest : public ::testing::Test {
protected:
    const PlatformState state;
};

TEST_F(RandomTest, TheSameSeedReplaysTheSameDraws) {
    SeedRnd(1234);
    const int32_t first = Rand(0, 1000000);
    const float second = Rnd(0.0f, 1.0f);
    SeedRnd(1234);
    EXPECT_EQ(Rand(0, 1000000), first);
    EXPECT_EQ(Rnd(0.0f, 1.0f), second);
}

TEST_F(RandomTest, RandIncludesBothEndsInEitherOrder) {
    std::set<int32_t> seen;
    // Bounds may come in either order, and both ends are included.
    for (int i = 0; i < 2000; ++i) seen.insert(Rand(3, -2));
    EXPECT_EQ(seen, (std::set<int32_t>{-2, -1, 0, 1, 2, 3}));
}

TEST_F(RandomTest, RandCoversTheWholeIntegerRange) {
    for (int i = 0; i < 100; ++i) {
        const int32_t value = Rand(INT32_MIN, INT32_MAX);
        (void)value;  // any value is in range; UBSan checks the arithmetic
    }
    // A draw of 0.0 gives the low end, and a draw just below 1 gives the high end.
    scriptRandomDraws({0.0, 0.9999999999});
    EXPECT_EQ(Rand(INT32_MIN, INT32_MAX), INT32_MIN);
    EXPECT_EQ(Rand(INT32_MIN, INT32_MAX), INT32_MAX);
}

// A one-value range still consumes a draw, so the next Rnd matches in both runs.
TEST_F(RandomTest, EveryDrawStepsOnceEvenForAnEmptyRange) {
    SeedRnd(99);
    Rand(5, 5);
    const float afterOne = Rnd(0.0f, 1.0f);
    SeedRnd(99);
    Rnd(7.0f, 7.0f);
    EXPECT_EQ(Rnd(0.0f, 1.0f), afterOne);
}

TEST_F(RandomTest, ScriptedDrawsComeFirstAndZeroGivesTheLowEnd) {
    // Rnd(4, 2) with 0.5 lands midway at 3, and 0.25 gives 25 for Rand(0, 100).
    scriptRandomDraws({0.0, 0.5, 0.25});
    EXPECT_EQ(Rnd(2.0f, 4.0f), 2.0f);
    EXPECT_EQ(Rnd(4.0f, 2.0f), 3.0f);
    EXPECT_EQ(Rand(0, 100), 25);
}

TEST_F(RandomTest, RndStaysBelowTheHighEnd) {
    for (int i = 0; i < 10000; ++i) {
        const float value = Rnd(-1.0f, 1.0f);
        EXPECT_GE(value, -1.0f);
        EXPECT_LT(value, 1.0f);
    }
}

}  // namespace
