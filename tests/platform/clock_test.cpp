/*
 * Tests the signed difference of two 32-bit millisecond counts across the wrap, and a
 * test-supplied clock source for MilliSecs.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "support/platform_state.h"

namespace {

TEST(Clock, DifferencesSurviveTheWrap) {
    // 0xFFFFFFF0 is 16 short of the wrap, so reaching 0x10 takes 16 + 16 = 32; going backwards
    // gives a negative result.
    EXPECT_EQ(millisecsBetween(0xFFFFFFF0u, 0x10u), 32);
    EXPECT_EQ(millisecsBetween(100u, 40u), -60);
}

TEST(Clock, ATestCanDriveTheClock) {
    const PlatformState state;
    uint32_t now = 5000;
    setClockSource([&] { return now; });
    EXPECT_EQ(MilliSecs(), 5000u);
    now += 16;
    EXPECT_EQ(MilliSecs(), 5016u);
    // An empty source puts the real clock back, which must never run backwards between two reads.
    setClockSource({});
    const uint32_t before = MilliSecs();
    EXPECT_GE(millisecsBetween(before, MilliSecs()), 0);
}

}  // namespace
