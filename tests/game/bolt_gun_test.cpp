/*
 * Tests the bolt-firing guns against a ship of side 0 that the fixture places at rest. Each test
 * builds a gun with its Create from the owner and the world, then calls Fire and Update directly
 * or through frame. It then reads what the shot left behind: world->projectiles cast to Bolt, and
 * the bursts and sounds that CombatTest records. The cases cover starting values, how range and
 * arc are derived, cool-down catch-up, fire-sound timing, dead or side-less owners, turret
 * targeting and pulsar volleys.
 */
#include "game/weapons/bolt_gun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "combat_fixture.h"
#include "game/weapons/bolt.h"
#include "game/weapons/gatling_laser.h"
#include "game/weapons/gatling_laser_turret.h"
#include "game/weapons/gatling_pulsar.h"
#include "game/weapons/pulsar_bolt.h"
#include "game/weapons/seeker_bolt.h"
#include "game/weapons/seeking_gatling_laser.h"
#include "game/world/player_controller.h"

namespace {

using Names = std::vector<std::string>;

// The guns are mounted on a ship of side 0 at (100, 100), heading 0, at rest.
class BoltGunTest : public CombatTest {
protected:
    // The base SetUp runs first so that the world exists before addShip puts the owner into it.
    void SetUp() override {
        CombatTest::SetUp();
        owner = addShip(100, 100, 0);
        // A resting owner keeps the ship's speed out of GetRange and out of bolt speed, unless a
        // test sets the speed itself.
        owner->speed = 0;
    }

    // A projectile that is not a Bolt gives a null entry, so the order and count still match
    // world->projectiles.
    std::vector<Bolt*> bolts() const {
        std::vector<Bolt*> found;
        for (Projectile* projectile : world->projectiles) found.push_back(dynamic_cast<Bolt*>(projectile));
        return found;
    }
    // The cast truncates toward zero, so a bolt at y 84.9 reads as 84.
    std::vector<int> boltYs() const {
        std::vector<int> ys;
        for (const Bolt* bolt : bolts()) ys.push_back(static_cast<int>(bolt->y));
        return ys;
    }
    // The player's hands on the owner instead of a plain controller.
    void handToPlayer() { owner->controller = world->keep(PlayerController::Create(owner, 0)); }
    // One mission frame of the gun: the controllers pass fires it before the ships
    // pass updates it.
    static void frame(BoltGun& gun) {
        // Fire before Update matters to the sound tests: Fire reads soundTimer before this frame's
        // Update lowers it.
        gun.Fire();
        gun.Update();
    }

    Ship* owner = nullptr;
};

// Every gun shares range 400, the fire sound and the volume. The at-rest ranges in the table equal
// boltSpeed times boltLife: 1000 × 0.4 = 400 and 400 × 0.3 = 120. For the pulsar, the message says
// a factor of 0.7 is also applied: 700 × 0.5 × 0.7 comes to 244 in single precision.
TEST_F(BoltGunTest, EachGunStartsWithItsOwnValues) {
    const struct {
        std::shared_ptr<BoltGun> gun;
        float damage, reloadTime;
        std::string name;
        int spread, boltSpeed;
        float boltLife;
        int boltLength;
        float boltWidth;
        int red, green, blue;
        float soundTimer;
        int rangeAtRest;
        float firingArc;
    } cases[] = {
        {GatlingLaser::Create(owner, world.get()), 3.0f, 0.1f, "Gatling Laser", 1, 1000, 0.4f, 15, 1.2f, 255,
         255, 0, 0.5f, 400, 4},
        {GatlingLaserTurret::Create(owner, world.get()), 1.5f, 0.1f, "Gatling Laser Turret", 15, 400, 0.3f,
         10, 4.0f, 255, 155, 0, 0, 120, 180},
        {SeekingGatlingLaser::Create(owner, world.get()), 1.0f, 0.2f, "Gatling Laser", 1, 600, 2.0f, 14, 5.0f,
         255, 0, 0, 0.5f, 1200, 30},
        {GatlingPulsar::Create(owner, world.get()), 3.0f, 0.5f, "Gatling Pulsar", 0, 700, 0.5f, 15, 1.2f, 255,
         255, 0, 0.5f, 244, 3},
    };
    for (const auto& c : cases) {
        const BoltGun& gun = *c.gun;
        // The dynamic type name labels each failure with the gun that produced it.
        SCOPED_TRACE(typeid(gun).name());
        EXPECT_EQ(gun.owner, owner);
        EXPECT_EQ(gun.world, world.get());
        EXPECT_EQ(gun.damage, c.damage);
        EXPECT_EQ(gun.range, 400);
        EXPECT_EQ(gun.reloadTime, c.reloadTime);
        EXPECT_EQ(gun.coolDown, 0);
        EXPECT_EQ(gun.name, c.name);
        EXPECT_EQ(gun.spread, c.spread);
        EXPECT_EQ(gun.boltSpeed, c.boltSpeed);
        EXPECT_EQ(gun.boltLife, c.boltLife);
        EXPECT_EQ(gun.boltLength, c.boltLength);
        EXPECT_EQ(gun.boltWidth, c.boltWidth);
        EXPECT_EQ(gun.red, c.red);
        EXPECT_EQ(gun.green, c.green);
        EXPECT_EQ(gun.blue, c.blue);
        EXPECT_EQ(gun.fireSound, "gatling_laser");
        EXPECT_EQ(gun.soundVolume, 0.05f);
        EXPECT_EQ(gun.soundTimer, c.soundTimer);
        EXPECT_EQ(gun.soundRepeat, 0);
        EXPECT_EQ(gun.GetRange(), c.rangeAtRest) << "the pulsar's 0.7 is a 32-bit real: 244, not 245";
        EXPECT_EQ(gun.FiringArc(), c.firingArc);
        EXPECT_EQ(gun.GetCharges(), 0);
    }
}

// Side 1 at creation makes the first shot leave from the other side, as the alternation test below
// shows with y 85 first.
TEST_F(BoltGunTest, TheSideGunsStartOnTheRightSoTheFirstBoltLeavesFromTheLeft) {
    const auto laser = GatlingLaser::Create(owner, world.get());
    EXPECT_EQ(laser->lateralOffset, 15);
    EXPECT_EQ(laser->side, 1);
    EXPECT_EQ(laser->arcBonus, 0);
    EXPECT_EQ(SeekingGatlingLaser::Create(owner, world.get())->lateralOffset, 0);
    const auto pulsar = GatlingPulsar::Create(owner, world.get());
    EXPECT_EQ(pulsar->lateralOffset, 8);
    EXPECT_EQ(pulsar->quad, 1);
    EXPECT_EQ(pulsar->twin, 1);
    EXPECT_EQ(pulsar->single, 0);
    // A default-constructed pulsar has all three flags at zero, so quad and twin come from Create
    // alone.
    const GatlingPulsar fresh;
    EXPECT_EQ(fresh.quad + fresh.twin + fresh.single, 0) << "the flags are Create's";
}

// 440 fits (1000 + 100) × 0.4, so the owner's speed adds to bolt speed before the range is taken.
// The arc fits spread + arcBonus + 3: 5 + 20 + 3 = 28, and 1 + 0 + 3 = 4 at creation.
TEST_F(BoltGunTest, RangeGrowsWithTheOwnersSpeedAndTheArcWithTheBonus) {
    const auto laser = GatlingLaser::Create(owner, world.get());
    owner->speed = 100;
    EXPECT_EQ(laser->GetRange(), 440);
    laser->spread = 5;
    laser->arcBonus = 20;
    EXPECT_EQ(laser->FiringArc(), 28);
}

// With spread 0 the bolt's angle is the heading exactly. The speed is the gun's boltSpeed plus the
// owner's speed truncated to a whole number, 1150 rather than 1150.6.
TEST_F(BoltGunTest, ABoltCarriesTheGunsValuesAndTheOwnersSpeedAndSide) {
    const auto laser = GatlingLaser::Create(owner, world.get());
    laser->spread = 0;
    owner->speed = 150.6f;
    owner->heading = 30;
    laser->Fire();

    ASSERT_EQ(world->projectiles.size(), 1u);
    const Bolt* bolt = bolts().front();
    EXPECT_EQ(typeid(*bolt), typeid(LaserBolt));
    EXPECT_EQ(bolt->angle, 30);
    EXPECT_NEAR(std::hypot(bolt->velocityX, bolt->velocityY), 1150, 1e-3) << "trunc(1000 + 150.6)";
    EXPECT_EQ(bolt->life, 0.4f);
    EXPECT_EQ(bolt->damage, 3.0f);
    EXPECT_EQ(bolt->team, 0);
    EXPECT_EQ(bolt->world, world.get());
    EXPECT_EQ(bolt->red, 255);
    EXPECT_EQ(bolt->green, 255);
    EXPECT_EQ(bolt->blue, 0);
    EXPECT_EQ(bolt->length, 15);
    EXPECT_EQ(bolt->width, 1.2f);
    EXPECT_EQ(bolt->alpha, 1.0f);
    EXPECT_EQ(bolt->hitEffect, "gatling_laser_hit");
}

// The cool-down is cleared before each shot so that every Fire shoots exactly once. With offset 15
// the bolts alternate between 100 − 15 and 100 + 15. The muzzle flash sits 8 ahead along the
// heading at the bolt's y.
TEST_F(BoltGunTest, TheSideGunsAlternateFromLeftToRightWithTheFlashAhead) {
    const auto laser = GatlingLaser::Create(owner, world.get());
    for (int shot = 0; shot < 3; ++shot) {
        laser->coolDown = 0;
        laser->Fire();
    }
    EXPECT_EQ(boltYs(), (std::vector<int>{85, 115, 85})) << "heading 0: the left is up the screen";
    EXPECT_EQ(bolts().front()->x, 100);
    EXPECT_EQ(bursts(), (std::vector<Burst>{{"gatling_laser_fire", 108, 85, 0},
                                            {"gatling_laser_fire", 108, 115, 0},
                                            {"gatling_laser_fire", 108, 85, 0}}));
}

// Each angle is heading − spread + draw × 2 × spread: 30 − 4 + 0.75 × 8 = 32, and with draw 0 it
// is 26.
TEST_F(BoltGunTest, EachBoltDeviatesByARandomRealWithinTheSpread) {
    silenceEffect("gatling_laser_fire");  // so the spread is the first draw
    const auto laser = GatlingLaser::Create(owner, world.get());
    laser->spread = 4;
    owner->heading = 30;
    scriptRandomDraws({0.75, 0.0});
    laser->Fire();
    laser->coolDown = 0;
    laser->Fire();
    EXPECT_FLOAT_EQ(bolts()[0]->angle, 32) << "-4 + 0.75 x 8";
    EXPECT_FLOAT_EQ(bolts()[1]->angle, 26);
}

// Fire keeps shooting while coolDown ≤ 0 and adds reloadTime after each shot. From −0.15 the first
// shot gives −0.05, still not above zero, so a second shot follows and ends at 0.05. A positive
// cool-down is left as it is.
TEST_F(BoltGunTest, AGunFiresWhileItsCoolDownIsZeroOrLessAndCatchesUp) {
    const struct {
        float coolDown;
        size_t bolts;
        float after;
    } cases[] = {{0.01f, 0, 0.01f}, {0, 1, 0.1f}, {-0.05f, 1, 0.05f}, {-0.15f, 2, 0.05f}};
    for (const auto& c : cases) {
        world->projectiles.clear();
        const auto laser = GatlingLaser::Create(owner, world.get());
        laser->coolDown = c.coolDown;
        laser->Fire();
        EXPECT_EQ(world->projectiles.size(), c.bolts) << "from " << c.coolDown;
        EXPECT_NEAR(laser->coolDown, c.after, 1e-6) << "from " << c.coolDown;
    }
}

// soundTimer starts at 0.5 and falls by 0.125 each Update, reaching 0 by the fifth Fire. From then
// on it is reset to soundRepeat 0, so every later shot plays the sound. All seven frames still
// fire bolts.
TEST_F(BoltGunTest, TheFireSoundWaitsHalfASecondAfterCreationThenPlaysWithEveryShot) {
    frameTime = 0.125f;
    const auto laser = GatlingLaser::Create(owner, world.get());
    laser->reloadTime = 0.125f;  // one shot a frame
    for (int number = 0; number < 7; ++number) frame(*laser);
    EXPECT_EQ(world->projectiles.size(), 7u);
    ASSERT_EQ(soundNames(), (Names{"gatling_laser", "gatling_laser", "gatling_laser"}))
        << "frames 5, 6 and 7";
    const Played play = sounds().front();
    EXPECT_EQ(play.x, 100);
    EXPECT_EQ(play.y, 100);
    // Each play carries the owner's position, tag 1 and the gun's volume.
    EXPECT_EQ(play.tag, 1);
    EXPECT_EQ(play.volume, 0.05f);
}

// A sound resets the timer to 0.25, and two frames of 0.125 are needed before it is ≤ 0 again, so
// sounds fall on every other frame.
TEST_F(BoltGunTest, ASoundRepeatLimitsTheFireSoundHoweverFastTheGunFires) {
    frameTime = 0.125f;
    const auto laser = GatlingLaser::Create(owner, world.get());
    laser->reloadTime = 0.125f;
    laser->soundTimer = 0;
    laser->soundRepeat = 0.25f;
    laser->fireSound = "flak_explosion";
    laser->soundVolume = 0.15f;
    for (int number = 0; number < 6; ++number) frame(*laser);
    EXPECT_EQ(soundNames(), (Names{"flak_explosion", "flak_explosion", "flak_explosion"}))
        << "frames 1, 3 and 5";
    EXPECT_EQ(sounds().front().volume, 0.15f);
}

// The cool-down goes from 0.05 to −0.05 on the first Update and then stops falling. soundTimer
// falls on every step, which fits a frame time of 0.1: 0.5 − 10 × 0.1 = −0.5.
TEST_F(BoltGunTest, TheSoundTimerRunsOnWithoutALowerBoundWhileTheCoolDownRests) {
    const auto laser = GatlingLaser::Create(owner, world.get());
    laser->coolDown = 0.05f;
    for (int number = 0; number < 10; ++number) laser->Update();
    EXPECT_NEAR(laser->soundTimer, -0.5f, 1e-5);
    EXPECT_NEAR(laser->coolDown, -0.05f, 1e-6);
}

// Fire drops an owner whose health is 0 even when the gun is not ready. After that it fires
// nothing, and GetRange falls back to the bare range with no speed added.
TEST_F(BoltGunTest, AGunLetsGoOfADeadOwnerOnEveryFire) {
    const auto laser = GatlingLaser::Create(owner, world.get());
    laser->coolDown = 1;  // not ready
    owner->health = 0;
    laser->Fire();
    EXPECT_EQ(laser->owner, nullptr);
    laser->coolDown = 0;
    laser->Fire();
    EXPECT_TRUE(world->projectiles.empty()) << "without an owner nothing fires";
    EXPECT_EQ(laser->GetRange(), 400);
}

// Without a controller there is no side, so the gun neither shoots nor reloads, and coolDown stays
// 0.
TEST_F(BoltGunTest, AGunWhoseShipHasNoSideNeverFires) {
    const auto laser = GatlingLaser::Create(owner, world.get());
    owner->controller = nullptr;
    laser->Fire();
    EXPECT_TRUE(world->projectiles.empty());
    EXPECT_EQ(laser->coolDown, 0);
}

// The seeker's lateral offset is 0, so its bolt starts at the owner's own y.
TEST_F(BoltGunTest, TheSeekingGunFiresHomingBolts) {
    const auto gun = SeekingGatlingLaser::Create(owner, world.get());
    gun->Fire();
    ASSERT_EQ(world->projectiles.size(), 1u);
    const auto* bolt = dynamic_cast<SeekerBolt*>(world->projectiles.front());
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->speed, 600);
    EXPECT_EQ(bolt->life, 2.0f);
    EXPECT_EQ(bolt->damage, 1.0f);
    EXPECT_EQ(bolt->width, 5.0f);
    EXPECT_EQ(bolt->y, 100) << "no lateral offset";
}

// The turret

TEST_F(BoltGunTest, AnAITurretWithoutATargetHoldsItsFireButReloads) {
    // The turret's range is 120, and an enemy counts only when its squared distance is strictly
    // below 120². Even with no target the AI turret adds its reload time to the cool-down.
    const auto turret = GatlingLaserTurret::Create(owner, world.get());
    addShip(220, 100, 1);  // squared distance 14400 equals the range squared: not a target
    addShip(150, 100, 0);  // a friend is never a target
    turret->Fire();
    EXPECT_TRUE(world->projectiles.empty());
    EXPECT_TRUE(bursts().empty());
    EXPECT_TRUE(sounds().empty());
    EXPECT_FLOAT_EQ(turret->coolDown, 0.1f);
}

// With no target the player's turret fires along the heading truncated to whole degrees, 30.7 to
// 30. A new turret's sound timer is 0.
TEST_F(BoltGunTest, APlayersTurretWithoutATargetFiresAlongTheWholeDegreesOfItsHeading) {
    handToPlayer();
    owner->heading = 30.7f;
    const auto turret = GatlingLaserTurret::Create(owner, world.get());
    turret->spread = 0;
    turret->Fire();
    ASSERT_EQ(world->projectiles.size(), 1u);
    const Bolt* bolt = bolts().front();
    EXPECT_EQ(bolt->angle, 30);
    EXPECT_EQ(bolt->x, 100);
    EXPECT_EQ(bolt->y, 100);
    EXPECT_NEAR(std::hypot(bolt->velocityX, bolt->velocityY), 400, 1e-3);
    EXPECT_EQ(bursts(), (std::vector<Burst>{{"gatling_laser_fire", 106, 104, 30}}));
    EXPECT_EQ(soundNames(), Names{"gatling_laser"}) << "a new turret plays with its first shot";
}

// Each case rebuilds the ship list, so list order is exactly the owner, a friend, then the
// enemies. Aim is the angle from the owner to the chosen enemy with y growing down the screen:
// (100, 210) gives 90 and (70, 70) gives −135.
TEST_F(BoltGunTest, TheTurretAimsAtTheFirstEnemyInRangeInListOrder) {
    const struct {
        std::vector<std::pair<float, float>> enemies;
        float aim;
    } cases[] = {
        {{{219, 100}}, 0},
        {{{100, 210}, {150, 100}}, 90},  // the first listed, though the second is nearer
        {{{300, 300}, {70, 70}}, -135},  // out of range, then up and to the left
    };
    for (const auto& c : cases) {
        world->ships.clear();
        world->projectiles.clear();
        world->ships.push_back(owner);
        addShip(110, 110, 0);
        for (const auto& [x, y] : c.enemies) addShip(x, y, 1);
        const auto turret = GatlingLaserTurret::Create(owner, world.get());
        turret->spread = 0;
        turret->Fire();
        ASSERT_EQ(world->projectiles.size(), 1u) << "aim " << c.aim;
        EXPECT_EQ(bolts().front()->angle, c.aim);
    }
}

// The pulsar

TEST_F(BoltGunTest, APulsarFiresItsVolleyFromTheOffsetsItsFlagsGive) {
    // quad fires at offsets −8, +8, −16 and +16, and takes the place of twin. twin fires at ±8,
    // single fires at −8, and twin with single fires both sets. With no flag no bolt leaves, yet
    // the cool-down still becomes 0.5. The lateral offset is unchanged after a volley.
    const struct {
        int quad, twin, single;
        std::vector<int> ys;  // heading 0: offset -8 is y 92
    } cases[] = {
        {1, 1, 0, {92, 108, 84, 116}}, {1, 0, 0, {92, 108, 84, 116}},
        {0, 1, 0, {92, 108}},          {0, 0, 1, {92}},
        {0, 1, 1, {92, 108, 92}},      {0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        world->projectiles.clear();
        const auto pulsar = GatlingPulsar::Create(owner, world.get());
        pulsar->quad = c.quad;
        pulsar->twin = c.twin;
        pulsar->single = c.single;
        pulsar->Fire();
        EXPECT_EQ(boltYs(), c.ys) << c.quad << c.twin << c.single;
        EXPECT_EQ(pulsar->lateralOffset, 8);
        EXPECT_FLOAT_EQ(pulsar->coolDown, 0.5f);
    }
}

// startingLife equals the gun's boltLife of 0.5.
TEST_F(BoltGunTest, APulsarsBoltsArePulsarBoltsThatKnowTheirStartingLife) {
    const auto pulsar = GatlingPulsar::Create(owner, world.get());
    pulsar->Fire();
    for (Projectile* projectile : world->projectiles) {
        const auto* bolt = dynamic_cast<PulsarBolt*>(projectile);
        ASSERT_NE(bolt, nullptr);
        EXPECT_EQ(bolt->startingLife, 0.5f);
    }
}

}  // namespace
