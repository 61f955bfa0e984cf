/*
 * Tests Blast, an area effect that damages and pushes ships of the other side while its duration
 * lasts, and the segment-to-circle helpers in segment_hit.h. Create builds a blast without
 * registering it. SetOff also appends it to world->blasts, where World::UpdateBlasts advances it,
 * applies it and later removes it. The damage scales with how far the ship's edge lies inside the
 * radius and with the time left over the duration. The push additionally scales with a time step
 * bounded by the blast's age. The SegmentHit tests call the free functions on a bare Ship with no
 * world.
 */
#include "game/weapons/blast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "combat_fixture.h"
#include "game/weapons/segment_hit.h"

namespace {

// The fourth addShip argument sets the hull radius, as the edge distances in these tests show: a
// ship at 30 with radius 20 has its edge 10 out.
class BlastTest : public CombatTest {};

TEST_F(BlastTest, CreateTruncatesItsSizesAndStartsWithItsWholeDuration) {
    // Radius, force and damage truncate to integers (99, 8000000, 50), while the position keeps
    // its fractions.
    const auto blast = Blast::Create(world.get(), 1, 10.5f, 20.5f, 99.9f, 8000000.5f, 50.9f, 0.1f);
    EXPECT_EQ(blast->world, world.get());
    EXPECT_EQ(blast->team, 1);
    EXPECT_EQ(blast->x, 10.5f);
    EXPECT_EQ(blast->y, 20.5f);
    EXPECT_EQ(blast->radius, 99);
    EXPECT_EQ(blast->force, 8000000);
    EXPECT_EQ(blast->damage, 50);
    EXPECT_EQ(blast->duration, 0.1f);
    EXPECT_EQ(blast->timeLeft, 0.1f);
    EXPECT_EQ(blast->done, 0);
    EXPECT_TRUE(world->blasts.empty()) << "the caller appends it";

    Blast* setOff = Blast::SetOff(world.get(), 0, 0, 0, 50, 6000, 0, 0.25f);
    EXPECT_EQ(world->blasts, std::list<WorldBlast*>{setOff});
}

// Each pass first reduces timeLeft and then applies the blast. Pass 1 leaves 0.15 s, dealing 10 ×
// 0.95 × 0.6 = 5.7 for 94.3. Pass 2 leaves 0.05 s, dealing 1.9 for 92.4. Pass 3 reaches 0, marks
// the blast done and deals nothing. Pass 4 removes it.
TEST_F(BlastTest, ABlastActsWhileItsTimeLastsAndLeavesTheUpdateAfterItRanOut) {
    // Duration 0.25 in frames of 0.1 s; the ship's edge is 10 pixels from the centre.
    Ship* ship = addShip(30, 0, 1, 20);
    const Blast* blast = Blast::SetOff(world.get(), 0, 0, 0, 200, 0, 10, 0.25f);
    const struct {
        float timeLeft;
        int done;
        float health;  // after each pass: 10 x (1 - 10 / 200) x timeLeft / 0.25
        size_t blasts;
    } frames[] = {{0.15f, 0, 94.3f, 1}, {0.05f, 0, 92.4f, 1}, {0, 1, 92.4f, 1}, {0, 1, 92.4f, 0}};
    for (const auto& frame : frames) {
        world->UpdateBlasts();
        // The position of the frame entry in the array gives a 1-based update number for the
        // messages.
        const int number = static_cast<int>(&frame - frames) + 1;
        EXPECT_NEAR(blast->timeLeft, frame.timeLeft, 1e-6) << "update " << number;
        EXPECT_EQ(blast->done, frame.done) << "update " << number;
        EXPECT_NEAR(ship->health, frame.health, 1e-4) << "update " << number;
        EXPECT_EQ(world->blasts.size(), frame.blasts) << "update " << number;
    }
}

// The edge lies at 120 − 20 = 100 of 200, giving 0.5, and the time left is 0.2 of 0.25, giving
// 0.8. So u is 0.4, the damage is 9 × 0.4 = 3.6, the force is 300000 × 0.4 = 120000, and the push
// is 120000 × 0.05 / 50 = 120.
TEST_F(BlastTest, StrengthFallsWithTheDistanceFromTheCentreAndWithTheTimeLeft) {
    // A fresh rocket blast in a frame of 0.05 s; the ship's edge 100 of 200 pixels out.
    frameTime = 0.05f;
    Ship* ship = addShip(120, 0, 1, 20);
    const auto blast = Blast::Create(world.get(), 0, 0, 0, 200, 300000, 9, 0.25f);
    blast->Update();
    EXPECT_NEAR(blast->timeLeft, 0.2f, 1e-6);
    blast->Affect(*ship);
    EXPECT_NEAR(ship->health, 100 - 3.6, 1e-4) << "u = 0.5 x 0.8";
    EXPECT_NEAR(ship->pushX, 120000 * 0.05 / 50, 1e-2) << "force 120000 over 0.05 s on mass 50";
    EXPECT_NEAR(ship->pushY, 0, 1e-6);
}

// Worked case: a ship at 219 has its edge at 199, 1 pixel inside, so the damage is 50 × 1/200 =
// 0.25. A circle that covers the centre takes the full 50.
TEST_F(BlastTest, ReachEndsAtTheRadiusAndIsFullOverTheCentre) {
    // A blast that has not yet been updated has its whole time left and is 0 s old:
    // it damages by the distance alone and pushes with step 0.
    const struct {
        float shipX;
        float health;
    } cases[] = {
        {220, 100},       // edge exactly at the radius
        {219, 99.75f},    // 50 x 1 / 200
        {210.9f, 97.5f},  // truncated to 210: edge 190 out
        {10, 50},         // the circle covers the centre
        {-10, 50},
    };
    for (const auto& c : cases) {
        Ship* ship = addShip(c.shipX, 0, 1, 20);
        const auto blast = Blast::Create(world.get(), 0, 0, 0, 200, 300000, 50, 0.25f);
        blast->Affect(*ship);
        EXPECT_NEAR(ship->health, c.health, 1e-4) << "ship at " << c.shipX;
        EXPECT_EQ(ship->pushX, 0) << "ship at " << c.shipX;
    }
}

// Damage 0 isolates the push. The update first gives the blast an age, since a fresh blast pushes
// with step 0. The sign helper treats magnitudes under 1e-3 as zero.
TEST_F(BlastTest, ShipsArePushedAwayFromTheCentre) {
    const struct {
        float shipX, shipY;
        int signX, signY;
    } cases[] = {{100, 0, 1, 0}, {-100, 0, -1, 0}, {0, 100, 0, 1}, {0, -100, 0, -1}, {-70, -70, -1, -1}};
    for (const auto& c : cases) {
        Ship* ship = addShip(c.shipX, c.shipY, 1, 20);
        const auto blast = Blast::Create(world.get(), 0, 0, 0, 200, 300000, 0, 0.25f);
        blast->Update();
        blast->Affect(*ship);
        const auto sign = [](float value) { return std::fabs(value) < 1e-3 ? 0 : value > 0 ? 1 : -1; };
        EXPECT_EQ(sign(ship->pushX), c.signX) << c.shipX << "," << c.shipY;
        EXPECT_EQ(sign(ship->pushY), c.signY) << c.shipX << "," << c.shipY;
        EXPECT_EQ(ship->health, 100) << "damage 0 only pushes";
    }
}

// The step is capped at the 0.01 s age, not the 0.1 s frame: 100000 × (0.24/0.25) × 0.01 / 50 =
// 19.2.
TEST_F(BlastTest, ThePushReachesNoFurtherBackThanTheBlastsAge) {
    // Made in a slow-motion frame of 0.01 s, then applied in a frame of 0.1 s.
    Ship* ship = addShip(0, 0, 1, 20);
    const auto blast = Blast::Create(world.get(), 0, 0, 0, 200, 100000, 0, 0.25f);
    frameTime = 0.01f;
    blast->Update();
    frameTime = 0.1f;
    blast->Affect(*ship);
    EXPECT_NEAR(ship->pushX, 100000 * (0.24 / 0.25) * 0.01 / 50, 1e-2);
}

// With a zero frame time no time passes: no damage, no push, timeLeft unchanged, and even a blast
// marked done is kept until a nonzero frame.
TEST_F(BlastTest, NothingHappensWhileTheFrameTimeIsZero) {
    Ship* ship = addShip(0, 0, 1, 20);
    Blast* blast = Blast::SetOff(world.get(), 0, 0, 0, 200, 300000, 9, 0.25f);
    frameTime = 0;
    for (int update = 0; update < 3; ++update) world->UpdateBlasts();
    EXPECT_EQ(ship->health, 100);
    EXPECT_EQ(ship->pushX, 0);
    EXPECT_EQ(blast->timeLeft, 0.25f);

    blast->done = 1;
    world->UpdateBlasts();
    EXPECT_EQ(world->blasts.size(), 1u) << "not even a spent blast leaves while paused";
    frameTime = 0.1f;
    world->UpdateBlasts();
    EXPECT_TRUE(world->blasts.empty());
}

// A radius of 0.5 truncates to 0, so even a ship at the centre is untouched.
TEST_F(BlastTest, ABlastWithoutRadiusHasNoEffect) {
    Ship* ship = addShip(0, 0, 1, 20);
    Blast::SetOff(world.get(), 0, 0, 0, 0.5f, 300000, 9, 0.25f);
    world->UpdateBlasts();
    EXPECT_EQ(ship->health, 100);
    EXPECT_EQ(ship->pushX, 0);
    EXPECT_EQ(ship->pushY, 0);
}

// With duration 0, the first update marks the blast done without applying it, and the second
// removes it.
TEST_F(BlastTest, ABlastWithoutDurationNeverActsAndLeavesAtItsSecondUpdate) {
    Ship* ship = addShip(0, 0, 1, 20);
    const Blast* blast = Blast::SetOff(world.get(), 0, 0, 0, 200, 300000, 9, 0);
    world->UpdateBlasts();
    EXPECT_EQ(blast->done, 1);
    EXPECT_EQ(world->blasts.size(), 1u);
    world->UpdateBlasts();
    EXPECT_TRUE(world->blasts.empty());
    EXPECT_EQ(ship->health, 100);
}

// A side-0 blast hurts only the side-1 ship, even though both sit well inside its radius.
TEST_F(BlastTest, OnlyShipsOfTheOtherSideAreTouched) {
    Ship* friendly = addShip(10, 0, 0, 20);
    Ship* enemy = addShip(-10, 0, 1, 20);
    Blast::SetOff(world.get(), 0, 0, 0, 200, 300000, 9, 0.25f);
    world->UpdateBlasts();
    EXPECT_EQ(friendly->health, 100);
    EXPECT_LT(enemy->health, 100);
}

// Segment hit tests

TEST(SegmentHit, ASegmentHitsWhenItTouchesTheShipsCircle) {
    // The type is set after default construction, giving radius 10. A tangent at exactly 10 counts
    // as a hit. A segment end at (7, 7) is √98 away, inside the circle; one at (8, 8) is √128
    // away, outside it although within the bounding square.
    Ship ship;
    ship.type = cutterType();
    ship.type->radius = 10;
    const struct {
        float shipX, shipY;
        int ax, ay, bx, by;
        int hits;
    } cases[] = {
        {0, 0, -50, 10, 50, 10, 1},                              // exactly the radius away
        {0, 0, -50, 11, 50, 11, 0},    {0, 0, 20, 0, 40, 0, 0},  // beyond one side of the square
        {0, 0, 40, 0, 20, 0, 0},       {0, 0, 0, 0, 0, 0, 1},    // a point inside
        {0, 0, -50, -50, 50, 50, 1},                             // right through
        {0, 0, 7, 7, 30, 30, 1},                                 // the near end just inside
        {0, 0, 8, 8, 30, 30, 0},                                 // inside the square, outside the circle
        {100, 50, 90, 40, 110, 40, 1}, {100, 50, 90, 39, 110, 39, 0},
    };
    for (const auto& c : cases) {
        ship.x = c.shipX;
        ship.y = c.shipY;
        EXPECT_EQ(segmentHitsCircle(ship, c.ax, c.ay, c.bx, c.by), c.hits) << "case " << &c - cases;
    }
}

// A default Ship has no type, and so no radius to test against.
TEST(SegmentHit, AShipWithoutATypeIsNeverHit) {
    const Ship ship;
    EXPECT_EQ(segmentHitsCircle(ship, 0, 0, 0, 0), 0);
}

// Squared distance to the segment's nearest point. For example, (15, 3) is nearest to B (10, 0),
// giving 25 + 9 = 34. A zero-length segment measures to A.
TEST(SegmentHit, TheDistanceIsToTheNearestPointOfTheSegment) {
    const struct {
        int ax, ay, bx, by;
        double px, py;
        double squared;
    } cases[] = {
        {0, 0, 10, 0, 15, 3, 34},  // nearest to B
        {0, 0, 10, 0, 5, 3, 9},    // over the middle
        {0, 0, 10, 0, -3, 4, 25},  // nearest to A
        {0, 0, 0, 0, 3, 4, 25},    // a segment of length 0
        {0, 0, 10, 10, 10, 0, 50}, {0, 0, 10, 0, 2.5, 0.5, 0.25},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(segmentDistanceSquared(c.ax, c.ay, c.bx, c.by, c.px, c.py), c.squared)
            << "case " << &c - cases;
}

}  // namespace
