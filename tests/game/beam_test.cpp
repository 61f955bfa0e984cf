/*
 * Tests the single RakingLaser beam and the seven-beam RakingLaserArray inside a WeaponWorldTest
 * world. Each simulated frame goes through frameOf, which fires before it updates, just as the
 * world runs controllers before ships. Tests then read enemy health, the beam lengths, the flash
 * particles on emitter3, the sound channel pool, and the draw state through draws. Random draws
 * are scripted, so the strand count, alpha, width, jitter and colour are fixed. BeamDrawTest opens
 * a real display and reads pixels back to check where a strand lies.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/weapons/raking_laser.h"
#include "game/weapons/raking_laser_array.h"
#include "game/world/math_util.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "combat_fixture.h"

namespace {

using Names = std::vector<std::string>;

// The members below are declared in order, so the shooter (side 0 at the origin, heading 0) exists
// before the laser is created and armed on it.
class BeamTest : public WeaponWorldTest {
protected:
    // The controllers' pass (which fires) comes before the ships' pass (which updates).
    static void frameOf(Weapon& weapon, bool firing) {
        if (firing) weapon.Fire();
        weapon.Update();
    }

    // Whether Draw drew strands: every strand sets an alpha of at least 0.5.
    static bool draws(Weapon& weapon) {
        // Alpha is set low first so that a reading of 0.5 or more can only come from this Draw
        // call, not from an earlier one.
        SetAlpha(0.1f);
        weapon.Draw(0, 0);
        return drawState().alpha >= 0.5f;
    }

    // The rotations of the bursts on the upper emitter, in order.
    std::vector<float> flashAngles() const {
        std::vector<float> angles;
        // Flash particles appear in emission order, so for the array this lists the hit beams from
        // the most negative offset upward.
        for (const Particle& particle : world->emitter3->particles) angles.push_back(particle.rotation);
        return angles;
    }

    Ship* shooter = addShip(0, 0, 0);
    RakingLaser* laser = arm(shooter, RakingLaser::Create(shooter, world.get()));
};

// A fresh laser has no charges, no reload and beamFrames at -1. The array shares the laser's
// damage and range but has a wider arc, a louder sound and a different colour, and its seven beam
// lengths start at zero.
TEST_F(BeamTest, CreateSetsTheBeamValues) {
    EXPECT_EQ(laser->owner, shooter);
    EXPECT_EQ(laser->world, world.get());
    EXPECT_EQ(laser->damage, 20.0f);
    EXPECT_EQ(laser->range, 250);
    EXPECT_EQ(laser->GetRange(), 250);
    EXPECT_EQ(laser->FiringArc(), 15.0f);
    EXPECT_EQ(laser->GetCharges(), 0);
    EXPECT_EQ(laser->reloadTime, 0.0f);
    EXPECT_EQ(laser->name, "");
    EXPECT_EQ(laser->beamFrames, -1);
    EXPECT_EQ(laser->jitter, 1.0f);
    EXPECT_EQ(laser->fireSound, "laser_2");
    EXPECT_EQ(laser->soundVolume, 0.05f);
    EXPECT_EQ(laser->soundRepeat, 0.5f);
    EXPECT_EQ((std::array{laser->red, laser->green, laser->blue}), (std::array{255, 55, 0}));

    const auto array = RakingLaserArray::Create(shooter, world.get());
    EXPECT_EQ(array->owner, shooter);
    EXPECT_EQ(array->world, world.get());
    EXPECT_EQ(array->damage, 20.0f);
    EXPECT_EQ(array->GetRange(), 250);
    EXPECT_EQ(array->FiringArc(), 60.0f);
    EXPECT_EQ(array->soundVolume, 0.15f);
    EXPECT_EQ(array->beamLengths, (std::array<int, 7>{}));
    EXPECT_EQ((std::array{array->red, array->green, array->blue}), (std::array{255, 55, 200}));
}

// Update without a prior Fire deals no damage, draws nothing and emits no flash, however many
// times it runs.
TEST_F(BeamTest, ANewBeamNeitherWorksNorDrawsBeforeItsFirstFire) {
    Ship* enemy = addShip(100, 0, 1);
    laser->Update();
    laser->Update();
    EXPECT_EQ(enemy->health, 100);
    EXPECT_FALSE(draws(*laser));
    EXPECT_TRUE(burstNames().empty());
}

// A single Fire keeps the beam working for that frame and the next two. Each working frame costs
// the enemy 20/60 of health and emits one flash, but strands are drawn only in the firing frame.
TEST_F(BeamTest, OneFireWorksThatFrameAndTheNextTwoButIsDrawnInTheFirstOnly) {
    Ship* enemy = addShip(100, 0, 1);
    const struct {
        bool firing;
        int hits;  // frames of damage so far
        bool drawn;
    } frames[] = {{true, 1, true}, {false, 2, false}, {false, 3, false}, {false, 3, false}};
    for (const auto& f : frames) {
        frameOf(*laser, f.firing);
        // For example, after the third frame, hits is 3 and health is 100 − 3 × 20/60 = 99.
        EXPECT_NEAR(enemy->health, 100 - f.hits * 20.0 / 60, 1e-4);
        EXPECT_EQ(draws(*laser), f.drawn);
    }
    EXPECT_EQ(burstNames(), (Names{"laser_fire", "laser_fire", "laser_fire"}));
}

TEST_F(BeamTest, HeldOnOneEnemyItDealsItsDamagePerSecond) {
    Ship* enemy = addShip(100, 0, 1);
    for (int i = 0; i < 60; ++i) frameOf(*laser, true);
    EXPECT_NEAR(enemy->health, 80, 1e-3);
}

// The beam stops at the nearer enemy's centre distance, not at its hull. The flash sits on the
// beam line at that distance, with rotation 180, facing back along heading 0.
TEST_F(BeamTest, ItStopsAtTheEnemyWhoseCentreIsNearerAndFlashesThereBackAtTheShooter) {
    Ship* far = addShip(150, 0, 1);
    Ship* nearer = addShip(100.7f, 10.9f, 1);  // 100 pixels away once truncated
    frameOf(*laser, true);
    EXPECT_EQ(far->health, 100);
    EXPECT_LT(nearer->health, 100);
    EXPECT_EQ(laser->beamLength, 100);
    ASSERT_EQ(burstNames(), Names{"laser_fire"});
    const Particle& flash = world->emitter3->particles.front();
    EXPECT_EQ(flash.x, 100);
    EXPECT_EQ(flash.y, 0) << "on the beam, at the distance of the target's centre";
    EXPECT_EQ(flash.rotation, 180);
}

// With range 300, an enemy at 316 is hit and stops the beam at 316, beyond its range; from 317 on,
// the beam runs to its full 300.
TEST_F(BeamTest, AnEnemyWhoseCentreIs317PixelsAwayOrMoreIsNeverTheTarget) {
    laser->range = 300;  // a heavy raking laser: the segment reaches the hull of each of them
    const struct {
        float distance;
        bool hit;
    } cases[] = {{316, true}, {317, false}, {320, false}};
    for (const auto& c : cases) {
        // The ship list is reset each case, so an enemy left from an earlier case cannot stop the
        // beam.
        world->ships.clear();
        world->ships.push_back(shooter);
        Ship* enemy = addShip(c.distance, 0, 1);
        frameOf(*laser, true);
        EXPECT_EQ(enemy->health < 100, c.hit) << c.distance;
        EXPECT_EQ(laser->beamLength, c.hit ? 316 : 300) << c.distance;
    }
}

// One ship sits beside the beam, one behind its start and one just past its reach. The beam keeps
// its full range of 250, and nothing is damaged or flashed.
TEST_F(BeamTest, WithNothingOnTheBeamItReachesItsRangeAndNothingHappens) {
    Ship* aside = addShip(0, 100, 1);
    Ship* behind = addShip(-100, 0, 1);
    Ship* beyond = addShip(275, 0, 1);  // within 317 pixels, but its edge is 5 pixels past the reach
    frameOf(*laser, true);
    EXPECT_EQ(laser->beamLength, 250);
    for (Ship* ship : {aside, behind, beyond}) EXPECT_EQ(ship->health, 100);
    EXPECT_TRUE(burstNames().empty());
}

// Non-firing updates keep the last length even when the target has moved away; Fire alone puts the
// length back to the range.
TEST_F(BeamTest, ALengthFoundStaysUntilTheNextFireReachesOutAgain) {
    Ship* enemy = addShip(100, 0, 1);
    frameOf(*laser, true);
    enemy->y = 200;  // off the beam
    frameOf(*laser, false);
    EXPECT_EQ(laser->beamLength, 100);
    laser->Fire();
    EXPECT_EQ(laser->beamLength, 250);
}

// The friendly ship and the wreck both lie nearer than the enemy, yet the beam ends at the enemy's
// 100, so neither is a blocker.
TEST_F(BeamTest, ShipsOfTheShootersSideOrOfNoSideNeitherStopItNorTakeDamage) {
    Ship* friendly = addShip(50, 0, 0);
    Ship* wreck = addShip(70, 0, 1);
    wreck->controller = nullptr;  // a detached ship has no side
    Ship* enemy = addShip(100, 0, 1);
    frameOf(*laser, true);
    EXPECT_EQ(friendly->health, 100);
    EXPECT_EQ(wreck->health, 100);
    EXPECT_LT(enemy->health, 100);
    EXPECT_EQ(laser->beamLength, 100);
}

// Heading 90 points along +y, so the ship at (0, 120) is on the beam; BeamHits answers 1 or 0 for
// a given ship.
TEST_F(BeamTest, TheBeamFollowsTheHeading) {
    shooter->heading = 90;
    Ship* below = addShip(0, 120, 1);
    Ship* ahead = addShip(120, 0, 1);
    frameOf(*laser, true);
    EXPECT_LT(below->health, 100);
    EXPECT_EQ(ahead->health, 100);
    EXPECT_EQ(laser->BeamHits(*below), 1);
    EXPECT_EQ(laser->BeamHits(*ahead), 0);
}

// With frames of 0.125 s, half a second is four frames. The sound plays at frame 1 and again at
// frame 5. Frames 6 and 7 still work from that Fire but fall within 0.5 s, and frame 11 re-fires
// after the gap. The channel keeps the shooter's position truncated toward zero: 10.8 becomes 10
// and −3.6 becomes −3.
TEST_F(BeamTest, TheSoundPlaysAtOnceThenAtMostEveryHalfSecondWhileTheBeamWorks) {
    frameTime = 0.125f;
    shooter->x = 10.8f;
    shooter->y = -3.6f;
    // Fired for five frames, resting for five (the beam works in the first two), fired again.
    const bool firing[] = {true, true, true, true, true, false, false, false, false, false, true};
    const int playsAfter[] = {1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3};
    for (size_t i = 0; i < std::size(firing); ++i) {
        frameOf(*laser, firing[i]);
        EXPECT_EQ(world->channelPool->next, playsAfter[i]) << "frame " << i + 1;
    }
    EXPECT_EQ(soundNames(), (Names{"laser_2", "laser_2", "laser_2"}));
    const bChannel& channel = *world->channelPool->channels[1];
    EXPECT_EQ(channel.x, 10);
    EXPECT_EQ(channel.y, -3);
    EXPECT_EQ(channel.tag, 1);
    EXPECT_EQ(channel.baseVolume, 0.05f);
}

// A dead owner is dropped on Fire; the Update and Draw that follow must then run with no owner at
// all.
TEST_F(BeamTest, FiringLetsGoOfADeadOwnerAtEveryCall) {
    shooter->health = 0;
    laser->Fire();
    EXPECT_EQ(laser->owner, nullptr);
    laser->Update();  // with no owner the beam has nowhere to start
    laser->Draw(0, 0);
}

// Each strand draws alpha, width, jitter, red, green, blue and the length's wobble.
TEST_F(BeamTest, StrandsFlickerBetweenTheBaseColourAndWhite) {
    // First, one draw of 0.0 chooses one strand; then seven equal draws set the strand's values.
    // At 0.0 the strand gets alpha 0.5, width 1 and rotation heading − 1 (29), with green and blue
    // one step above the base (56, 1). Near 1 it gets alpha 1, width 5, rotation 31 and white.
    shooter->heading = 30;
    laser->Fire();
    laser->Update();
    const struct {
        double draw;
        float alpha, width, rotation;
        int red, green, blue;
    } cases[] = {
        {0.0, 0.5f, 1.0f, 29.0f, 255, 56, 1},
        {0.999999, 1.0f, 5.0f, 31.0f, 255, 255, 255},
    };
    for (const auto& c : cases) {
        scriptRandomDraws({0.0});  // one strand
        scriptRandomDraws(std::vector<double>(7, c.draw));
        laser->Draw(0, 0);
        const DrawState& state = drawState();
        EXPECT_NEAR(state.alpha, c.alpha, 1e-5);
        EXPECT_NEAR(state.lineWidth, c.width, 1e-5);
        EXPECT_NEAR(state.rotation, c.rotation, 1e-4);
        EXPECT_EQ((std::array{state.red, state.green, state.blue}), (std::array{c.red, c.green, c.blue}));
    }
}

// The array is armed on the same shooter, next to the fixture's single laser.
class BeamArrayTest : public BeamTest {
protected:
    RakingLaserArray* array = arm(shooter, RakingLaserArray::Create(shooter, world.get()));
};

// The seven beams sit at offsets −45 to +45 in steps of 15. The three middle beams each deal
// 20/60, so health drops to 99, and each stops at 59. Each flash points back along its own beam:
// 33.3 − 15 + 180 truncates to 198.
TEST_F(BeamArrayTest, AnEnemyCrossedByThreeBeamsTakesTheDamageThreeTimesAndStopsEach) {
    shooter->heading = 33.3f;
    // 60 pixels ahead: the beams at -15, 0 and +15 degrees pass within 16 pixels of its
    // centre, those at +-30 degrees 30 pixels off its radius of 20.
    Ship* enemy = addShip(60 * MathUtil::Cos(33.3f), 60 * MathUtil::Sin(33.3f), 1);
    frameOf(*array, true);
    EXPECT_NEAR(enemy->health, 99, 1e-4);
    EXPECT_EQ(array->beamLengths, (std::array{250, 250, 59, 59, 59, 250, 250}));
    EXPECT_EQ(flashAngles(), (std::vector<float>{198, 213, 228}));
    EXPECT_EQ(shooter->heading, 33.3f) << "working the beams leaves the heading as it was";
    EXPECT_TRUE(draws(*array));
    EXPECT_EQ(shooter->heading, 33.3f);
}

TEST_F(BeamArrayTest, EachBeamWorksAlongItsOffsetAndKeepsItsOwnLength) {
    // (100, 100) lies on the +45 beam, the last entry, at √20000 ≈ 141.4, stored as 141. The ship
    // at (0, −100) is 90 degrees off, outside the widest offset.
    Ship* left = addShip(0, -100, 1);   // straight left of the heading: no beam reaches it
    Ship* wide = addShip(100, 100, 1);  // on the +45 beam, 141 pixels out
    frameOf(*array, true);
    EXPECT_EQ(left->health, 100);
    EXPECT_NEAR(wide->health, 100 - 20.0 / 60, 1e-4);
    EXPECT_EQ(array->beamLengths, (std::array{250, 250, 250, 250, 250, 250, 141}));
    EXPECT_EQ(array->BeamHits(*wide, 45), 1);
    EXPECT_EQ(array->BeamHits(*wide, 30), 0);
}

// The second firing frame falls within the half-second gap, so only one sound plays, at the
// array's volume of 0.15.
TEST_F(BeamArrayTest, ItSoundsLikeTheSingleBeamAtItsOwnVolume) {
    frameOf(*array, true);
    frameOf(*array, true);
    EXPECT_EQ(soundNames(), Names{"laser_2"});
    EXPECT_EQ(world->channelPool->channels[1]->baseVolume, 0.15f);
}

// The array is drawn only in the frame in which it fired, never in the following non-firing frame.
TEST_F(BeamArrayTest, ItIsDrawnOnlyInAFrameInWhichItFired) {
    EXPECT_FALSE(draws(*array));
    frameOf(*array, true);
    EXPECT_TRUE(draws(*array));
    frameOf(*array, false);
    EXPECT_FALSE(draws(*array));
}

// The strands on a real display: white base colour, no jitter and a steady length.
class BeamDrawTest : public BeamTest {
protected:
    // The shooter sits at (50, 60), so the screen positions checked below follow from it plus the
    // draw offset.
    void SetUp() override {
        BeamTest::SetUp();
        ASSERT_TRUE(openDisplay(320, 240, 0, 60));
        clearDisplay();
        SetBlend(BlendMode::Alpha);
        shooter->x = 50;
        shooter->y = 60;
    }

    template <typename BeamWeapon>
    static void steady(BeamWeapon& weapon) {
        // With jitter 0 the strand follows the heading exactly, and beamFrames 1 lets Draw produce
        // a strand here without any Fire.
        weapon.jitter = 0;
        weapon.red = weapon.green = weapon.blue = 255;
        weapon.beamFrames = 1;
        // One strand, full alpha, width 2.6 and no wobble; the rest are the colour's.
        scriptRandomDraws({0.0, 0.99, 0.4, 0.5, 0.0, 0.0, 0.0, 0.5});
    }

    // The display is cleared first, so a pixel counts as lit when the low byte of its value
    // exceeds 128.
    static bool lit(int x, int y) { return (readDisplayPixels(x, y, 1, 1).pixels.at(0) & 0xFF) > 128; }
};

// The checks fall just inside each end, just beyond each end, and 10 pixels off the line.
TEST_F(BeamDrawTest, TheSingleBeamRunsFromTheShipsCentreForItsLength) {
    steady(*laser);
    laser->beamLength = 100;
    laser->Draw(10, 20);  // from (60, 80) to (160, 80)
    EXPECT_FALSE(lit(55, 80));
    EXPECT_TRUE(lit(62, 80));
    EXPECT_TRUE(lit(157, 80));
    EXPECT_FALSE(lit(165, 80));
    EXPECT_FALSE(lit(100, 90));
}

// The array beam starts 20 pixels out from the ship's centre, so (50, 70), inside the hull, stays
// dark and (50, 83) is lit. It ends 100 pixels later, so (50, 177) is lit and (50, 186) is not.
TEST_F(BeamDrawTest, AnArrayBeamStartsOnTheShipsRimAlongItsDirection) {
    RakingLaserArray* array = arm(shooter, RakingLaserArray::Create(shooter, world.get()));
    steady(*array);
    array->DrawBeam(0, 0, 100, 90);  // down the screen, from (50, 80) to (50, 180)
    EXPECT_FALSE(lit(50, 70));
    EXPECT_TRUE(lit(50, 83));
    EXPECT_TRUE(lit(50, 177));
    EXPECT_FALSE(lit(50, 186));
}

}  // namespace
