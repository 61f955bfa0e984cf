/*
 * Tests three weapons on the WeaponWorldTest fixture: the rocket array launcher, the radar dish
 * and the suicide mine. Launcher tests call Fire and Update by hand in the order a world frame
 * uses, with a frame time that turns the launcher's timers into whole frames. Dish and mine tests
 * check creation values and update behaviour. The draw fixtures open a real 320 x 240 display and
 * read back single pixels to check where and how faintly each weapon draws.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assets/graphic_pile.h"
#include "combat_fixture.h"
#include "game/weapons/blast.h"
#include "game/weapons/mine_suicide.h"
#include "game/weapons/radar_dish.h"
#include "game/weapons/rocket.h"
#include "game/weapons/rocket_array.h"
#include "platform/display.h"
#include "platform/draw.h"

namespace {

using Names = std::vector<std::string>;

// The red, green and blue of one screen pixel.
std::array<int, 3> pixel(int x, int y) {
    // The four bytes are read lowest first as red, green and blue; the top byte is ignored.
    const uint32_t value = readDisplayPixels(x, y, 1, 1).pixels.at(0);
    return {int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF)};
}

class RocketArrayTest : public WeaponWorldTest {
protected:
    void SetUp() override {
        WeaponWorldTest::SetUp();
        // At 0.25 seconds the 7-second reload is 28 frames and the 0.5-second sound timer is 2
        // frames, while the 0.2-second salvo delay ends inside one frame.
        frameTime = 0.25f;  // a whole number of frames to every timer
        // GetRange follows the owner's speed (350 at rest, 450 at 100.7), so every test starts
        // from a shooter at rest.
        shooter->speed = 0;
    }

    // One frame of the trigger held: the controllers' pass fires, the ships' pass updates.
    void heldFrame() {
        // Fire must come before Update: on the first frame the launch sees a salvo timer of 0 and
        // Update then counts down the timers it set.
        launcher->Fire();
        launcher->Update();
    }

    std::vector<Rocket*> rockets() const {
        std::vector<Rocket*> found;
        // dynamic_cast gives nullptr for any projectile that is not a Rocket, so callers that
        // dereference the result rely on the launcher being the only source of projectiles.
        for (Projectile* projectile : world->projectiles) found.push_back(dynamic_cast<Rocket*>(projectile));
        return found;
    }

    // Default member initialisers run when the fixture is constructed, before SetUp, so SetUp's
    // speed and frame-time changes apply to this ship and launcher.
    Ship* shooter = addShip(100, 200, 1);
    RocketArray* launcher = arm(shooter, RocketArray::Create(shooter, world.get()));
};

TEST_F(RocketArrayTest, CreateMakesAFlakRocketArrayWithAFullMagazine) {
    EXPECT_EQ(launcher->owner, shooter);
    EXPECT_EQ(launcher->world, world.get());
    EXPECT_EQ(launcher->damage, 3.0f);
    EXPECT_EQ(launcher->range, 400);
    EXPECT_EQ(launcher->reloadTime, 7.0f);
    EXPECT_EQ(launcher->coolDown, 0.0f);
    EXPECT_EQ(launcher->name, "Flak Rocket Array");
    EXPECT_EQ(launcher->spread, 2);
    EXPECT_EQ(launcher->rocketSpeed, 350);
    EXPECT_EQ(launcher->rocketLife, 1.0f);
    EXPECT_EQ(launcher->lateralOffset, 15);
    EXPECT_EQ(launcher->side, 1);
    EXPECT_EQ(launcher->soundVolume, 0.05f);
    EXPECT_EQ(launcher->soundTimer, 0.5f);
    EXPECT_EQ(launcher->soundRepeat, 0.0f);
    EXPECT_EQ(launcher->arcFactor, 1);
    EXPECT_EQ(launcher->salvoTimer, 0.0f);
    EXPECT_EQ(launcher->salvoDelay, 0.2f);
    EXPECT_EQ(launcher->loaded, 2);
    EXPECT_EQ(launcher->capacity, 2);
    EXPECT_EQ(launcher->proximityRadius, 40);
    EXPECT_EQ(launcher->blastDamage, 9);
    EXPECT_EQ(launcher->blastForce, 300000);
    EXPECT_EQ(launcher->blastRadius, 200);
    EXPECT_EQ(launcher->trailEffect, "missile_trail");
    EXPECT_EQ(launcher->explosionEffect, "");
    EXPECT_EQ(launcher->launchSound, "rocket_launch");
    EXPECT_EQ(launcher->explosionSound, "");
}

TEST_F(RocketArrayTest, RangeFollowsTheOwnersSpeedArcAndChargesTheMagazine) {
    EXPECT_EQ(launcher->GetRange(), 350);
    shooter->speed = 100.7f;
    EXPECT_EQ(launcher->GetRange(), 450);
    EXPECT_EQ(launcher->FiringArc(), 12.0f);
    launcher->arcFactor = 4;
    launcher->spread = 4;
    EXPECT_EQ(launcher->FiringArc(), 26.0f);
    EXPECT_EQ(launcher->GetCharges(), 2);
    launcher->loaded = 1;
    EXPECT_EQ(launcher->GetCharges(), 1);
}

TEST_F(RocketArrayTest, HeldFromTheStartItEmptiesTheMagazineAndLaunchesAgainAfterTheReload) {
    EXPECT_EQ(launcher->GetCharges(), 2);
    std::vector<int> launchFrames;
    std::vector<int> charges;
    // Trace: frame 1 launches (2 to 1, reload set to 7); frame 2 launches again (1 to 0, reload
    // left running); 28 Updates from frame 1 bring the reload to 0 at the end of frame 28, so
    // frame 29 launches.
    for (int frame = 1; frame <= 40; ++frame) {  // 10 seconds
        const size_t before = world->projectiles.size();
        heldFrame();
        if (world->projectiles.size() > before) launchFrames.push_back(frame);
        charges.push_back(launcher->GetCharges());
    }
    // Two launches a frame apart (the salvo delay of 0.2 seconds is below one frame),
    // then the next a reload time, 28 frames, after the first.
    EXPECT_EQ(launchFrames, (std::vector<int>{1, 2, 29}));
    // charges is indexed from 0, so charges[k] is the count after frame k + 1.
    EXPECT_EQ(charges[0], 1);
    EXPECT_EQ(charges[1], 0);
    EXPECT_EQ(charges[26], 0);
    EXPECT_EQ(charges[27], 1) << "loaded at the end of frame 28, 7 seconds after the first launch";
    EXPECT_EQ(charges[28], 0);
}

TEST_F(RocketArrayTest, TheSalvoDelayHoldsBackTheNextLaunch) {
    // Trace from the launch in frame 1: the salvo timer is 0.2, then 0.1375, 0.075, 0.0125 and
    // -0.05 after the Updates of frames 1 to 4, so frame 5 is the next launch.
    frameTime = 0.0625f;
    std::vector<int> launchFrames;
    for (int frame = 1; frame <= 8; ++frame) {
        const size_t before = world->projectiles.size();
        heldFrame();
        if (world->projectiles.size() > before) launchFrames.push_back(frame);
    }
    // 0.2 seconds are over at the end of the fourth frame after the first launch.
    EXPECT_EQ(launchFrames, (std::vector<int>{1, 5}));
}

TEST_F(RocketArrayTest, OnlyALaunchThatLeavesARocketRestartsTheReload) {
    const struct {
        int loaded;
        float coolDownAfter;
    } cases[] = {{2, 7.0f}, {1, 3.0f}};
    for (const auto& c : cases) {
        launcher->loaded = c.loaded;
        launcher->coolDown = 3.0f;
        // The previous case's launch set the salvo timer to 0.2; zeroing it lets this case fire.
        launcher->salvoTimer = 0;
        launcher->Fire();
        EXPECT_EQ(launcher->loaded, c.loaded - 1);
        EXPECT_EQ(launcher->coolDown, c.coolDownAfter) << "loaded " << c.loaded;
        EXPECT_EQ(launcher->salvoTimer, 0.2f);
    }
}

TEST_F(RocketArrayTest, AnEmptyOrWaitingLauncherLaunchesNothing) {
    const struct {
        int loaded;
        float salvoTimer;
    } cases[] = {{0, 0}, {2, 0.01f}};
    for (const auto& c : cases) {
        launcher->loaded = c.loaded;
        launcher->salvoTimer = c.salvoTimer;
        launcher->Fire();
        EXPECT_TRUE(world->projectiles.empty());
        EXPECT_EQ(launcher->loaded, c.loaded);
    }
}

TEST_F(RocketArrayTest, TheReloadKeepsRunningWhileTheMagazineIsFullAndNeverOverfillsIt) {
    // 0.1 - 0.25 runs out: the reload restarts at 7 while the count stays capped at the capacity
    // of 2.
    launcher->coolDown = 0.1f;
    launcher->Update();
    EXPECT_EQ(launcher->loaded, 2);
    EXPECT_EQ(launcher->coolDown, 7.0f);
    launcher->loaded = 0;
    // 0.25 - 0.25 leaves exactly 0, which counts as finished.
    launcher->coolDown = 0.25f;
    launcher->Update();
    EXPECT_EQ(launcher->loaded, 1) << "a cool-down of exactly 0 loads";
    EXPECT_EQ(launcher->coolDown, 7.0f);
}

TEST_F(RocketArrayTest, RocketsLeaveFromAlternatingSidesWithTheLaunchersBlastAndTrail) {
    // The expected speed of 500 rather than 500.6 shows that the owner's speed enters as its whole
    // part, as in GetRange's 450 at 100.7.
    shooter->speed = 150.6f;
    launcher->Fire();
    // Clearing the salvo timer lets the second launch happen in the same frame without an Update.
    launcher->salvoTimer = 0;
    launcher->Fire();
    const std::vector<Rocket*> launched = rockets();
    ASSERT_EQ(launched.size(), 2u);
    // With a lateral offset of 15 and heading 0 the rails lie at y 200 - 15 and 200 + 15; two
    // launches bring side back to its starting value of 1.
    const float sideY[] = {185, 215};  // the left of a ship heading along +x first
    for (size_t i = 0; i < 2; ++i) {
        const Rocket& rocket = *launched[i];
        EXPECT_EQ(rocket.x, 100);
        EXPECT_EQ(rocket.y, sideY[i]);
        // With heading 0 the rocket's angle may stray by at most the spread of 2 degrees either
        // way.
        EXPECT_LE(std::fabs(rocket.angle), 2.0f);
        EXPECT_NEAR(std::hypot(rocket.velocityX, rocket.velocityY), 500, 1e-3) << "350 + the owner's 150.6";
        EXPECT_EQ(rocket.life, 1.0f);
        EXPECT_EQ(rocket.damage, 3.0f);
        EXPECT_EQ(rocket.team, 1);
        EXPECT_EQ(rocket.world, world.get());
        EXPECT_EQ(rocket.proximityRadius, 40);
        EXPECT_EQ(rocket.blastForce, 300000);
        EXPECT_EQ(rocket.blastDamage, 9);
        EXPECT_EQ(rocket.blastRadius, 200);
        EXPECT_EQ(rocket.trailEffect, "missile_trail");
        EXPECT_EQ(rocket.explosionEffect, "shrapnel_explosion")
            << "an empty launcher effect keeps the rocket's";
        EXPECT_EQ(rocket.explosionSound, "flak_explosion");
        EXPECT_EQ(rocket.sprite, "flak_rocket");
    }
    EXPECT_EQ(launcher->side, 1);
    EXPECT_EQ(burstNames(), (Names{"rocket_launch", "rocket_launch"}));
    // The first burst is the flash of the first launch, so it shares that rocket's y of 185.
    const Particle& flash = world->emitter3->particles.front();
    EXPECT_EQ(flash.x, 108) << "8 pixels ahead of the rail";
    EXPECT_EQ(flash.y, 185);
}

TEST_F(RocketArrayTest, RocketsStrayWithinTheSpread) {
    // With heading 30 and spread 2 every angle must lie within 28 to 32; resetting loaded and the
    // salvo timer lets every pass launch, and more than one distinct angle shows the stray is
    // random.
    shooter->heading = 30;
    std::set<float> angles;
    for (int i = 0; i < 20; ++i) {
        launcher->loaded = 1;
        launcher->salvoTimer = 0;
        launcher->Fire();
        const float angle = rockets().back()->angle;
        EXPECT_GE(angle, 28.0f);
        EXPECT_LE(angle, 32.0f);
        angles.insert(angle);
    }
    EXPECT_GT(angles.size(), 1u);
}

TEST_F(RocketArrayTest, NoLaunchSoundInTheFirstHalfSecondThenEveryLaunchPlaysIt) {
    // The channel is later expected at x 100, so the sound position takes the whole part of 100.9.
    shooter->x = 100.9f;
    launcher->Fire();
    EXPECT_TRUE(soundNames().empty());
    launcher->Update();
    launcher->Update();  // the sound timer is out: 0.5 - 2 x 0.25
    // Refilling the magazine and clearing the salvo timer lets both launches happen whatever the
    // reload state.
    launcher->loaded = 2;
    for (int i = 0; i < 2; ++i) {
        launcher->salvoTimer = 0;
        launcher->Fire();
    }
    EXPECT_EQ(soundNames(), (Names{"rocket_launch", "rocket_launch"}));
    const bChannel& channel = *world->channelPool->channels[1];
    EXPECT_EQ(channel.x, 100);
    EXPECT_EQ(channel.y, 200);
    EXPECT_EQ(channel.tag, 1);
    EXPECT_EQ(channel.baseVolume, 0.05f);
}

TEST_F(RocketArrayTest, EveryFireLetsGoOfADeadOwner) {
    // The owner's health of 0 is checked even when the magazine is empty; after the first Fire
    // clears the owner, a second Fire launches nothing.
    launcher->loaded = 0;
    shooter->health = 0;
    launcher->Fire();
    EXPECT_EQ(launcher->owner, nullptr);
    launcher->Fire();
    EXPECT_TRUE(world->projectiles.empty());
}

class RadarDishTest : public WeaponWorldTest {
protected:
    Ship* ship = addShip(100, 100, 0);
};

TEST_F(RadarDishTest, CreateMountsTheDishAtARandomWholeStartAngleWithNoWorld) {
    const struct {
        double draw;
        float angle;
    } cases[] = {{0.0, 1}, {0.9999, 360}, {0.5, 181}};
    for (const auto& c : cases) {
        scriptRandomDraws({c.draw});
        const auto dish = RadarDish::Create(ship, -55, 7);
        EXPECT_EQ(dish->dishAngle, c.angle);
        EXPECT_EQ(dish->owner, ship);
        EXPECT_EQ(dish->world, nullptr);
        EXPECT_EQ(dish->mountDistance, -55);
        EXPECT_EQ(dish->mountAngle, 7);
        EXPECT_EQ(dish->turnSpeed, 10);
        EXPECT_EQ(dish->GetRange(), 0);
        EXPECT_EQ(dish->GetCharges(), 0);
        EXPECT_EQ(dish->FiringArc(), 0.5f);
        EXPECT_EQ(dish->name, "");
    }
}

TEST_F(RadarDishTest, ItTurnsByItsTurnSpeedWithoutWrappingAndNeverFires) {
    const auto dish = RadarDish::Create(ship, 62, 0);
    // One second at a turn speed of 10 moves 355 to 365; the angle is not wrapped back to 5.
    dish->dishAngle = 355;
    frameTime = 1.0f;
    dish->Update();
    EXPECT_EQ(dish->dishAngle, 365);
    dish->Fire();
    EXPECT_EQ(dish->coolDown, 0);
    EXPECT_TRUE(world->projectiles.empty());
}

// A 4 x 4 dish image on a real display, in the colour the drawing before it left.
class RadarDishDrawTest : public RadarDishTest {
protected:
    void SetUp() override {
        RadarDishTest::SetUp();
        ASSERT_TRUE(openDisplay(320, 240, 0, 60));
        weaponGraphics = GraphicPile::Create();
        weaponGraphics->Add("radar", writePng(folder, "radar.png", 4, 4));
        clearDisplay();
        SetAlpha(1);
        SetBlend(BlendMode::Alpha);
        SetColor(200, 100, 50);
    }
};

TEST_F(RadarDishDrawTest, TheDishSitsAtItsMountPointTurnedByHeadingAndDishAngle) {
    const struct {
        int distance;
        float heading;
        int x, y;  // on the screen, with the offset (10, 20)
    } cases[] = {{62, 0, 172, 120}, {-55, 0, 55, 120}, {0, 0, 110, 120}, {62, 90, 110, 182}};
    for (const auto& c : cases) {
        clearDisplay();
        ship->heading = c.heading;
        const auto dish = RadarDish::Create(ship, c.distance, 0);
        dish->dishAngle = 20;
        dish->Draw(10, 20);
        EXPECT_EQ(pixel(c.x, c.y), (std::array{200, 100, 50})) << c.distance << " at heading " << c.heading;
        // Only a dish mounted at distance 0 covers the ship's centre pixel.
        EXPECT_EQ(pixel(110, 120) == (std::array{0, 0, 0}), c.distance != 0) << "nothing at the centre";
        // The rotation left behind is the ship's heading plus the dish angle of 20.
        EXPECT_EQ(drawState().rotation, c.heading + 20);
    }
}

TEST_F(RadarDishDrawTest, ADishWithoutAShipDrawsNothing) {
    const auto dish = RadarDish::Create(nullptr, 0, 0);
    dish->Draw(0, 0);
    EXPECT_EQ(pixel(0, 0), (std::array{0, 0, 0}));
}

class MineSuicideTest : public WeaponWorldTest {
protected:
    // The carrier sits at the origin on side 1, so enemies in the mine tests are added on side 0.
    Ship* carrier = addShip(0, 0, 1);
    MineSuicide* mine = arm(carrier, MineSuicide::Create(carrier, world.get()));
};

TEST_F(MineSuicideTest, CreateArmsACharge) {
    EXPECT_EQ(mine->owner, carrier);
    EXPECT_EQ(mine->world, world.get());
    EXPECT_EQ(mine->range, 90);
    EXPECT_EQ(mine->GetRange(), 90);
    EXPECT_EQ(mine->damage, 50.0f);
    EXPECT_EQ(mine->detonated, 0);
    EXPECT_EQ(mine->GetCharges(), 0);
    EXPECT_EQ(mine->FiringArc(), 0.5f);
    EXPECT_EQ(mine->reloadTime, 0.0f);
    EXPECT_EQ(mine->name, "");
}

TEST_F(MineSuicideTest, AnEnemyWithinTheRangeOfItsEdgeSetsItOff) {
    const struct {
        float x, y;
        bool sets;
    } cases[] = {
        {110, 0, false},    // squared distance 12100 is not below (90 + 20)^2
        {109.9f, 0, true},  // truncated to 109
        {0, -109, true},
        {78, 78, false},  // 110.3 pixels
    };
    for (const auto& c : cases) {
        // Each case starts with the carrier and a single enemy; detonated and the carrier's health
        // are reset because a detonation destroys the carrier.
        world->ships.clear();
        world->ships.push_back(carrier);
        addShip(c.x, c.y, 0);
        mine->Update();
        EXPECT_EQ(mine->detonated, c.sets ? 1 : 0) << c.x << ", " << c.y;
        mine->detonated = 0;
        carrier->health = 100;
    }
}

TEST_F(MineSuicideTest, ItsOwnSideAndShipsWithoutASideNeverSetItOff) {
    addShip(10, 0, 1);
    Ship* wreck = addShip(-10, 0, 0);
    // A ship whose controller is nullptr has no side, so it is skipped like a ship on the
    // carrier's own side.
    wreck->controller = nullptr;
    mine->Update();
    EXPECT_EQ(mine->detonated, 0);
    EXPECT_EQ(carrier->health, 100);
}

TEST_F(MineSuicideTest, TheChargeDestroysItsShipAndLeavesOneBlastAndChecksNoFurtherShips) {
    // Fractional coordinates show that the blast is placed at the carrier's exact position, not at
    // whole pixels.
    carrier->x = 40.5f;
    carrier->y = -20.25f;
    addShip(60, 0, 0);
    addShip(30, 0, 0);
    mine->Update();
    EXPECT_EQ(mine->detonated, 1);
    EXPECT_LE(carrier->health, 0);
    EXPECT_EQ(burstNames(), Names{"wreck"});
    EXPECT_EQ(soundNames(), Names{"cutter_death"});
    // Both enemies are within reach; only the first one found detonates the charge, so exactly one
    // blast, one death burst and one sound follow.
    EXPECT_EQ(mine->owner, carrier) << "the walk ended at the first enemy: no second Detonate let go";
    ASSERT_EQ(world->blasts.size(), 1u);
    const auto& blast = dynamic_cast<const Blast&>(*world->blasts.front());
    EXPECT_EQ(blast.team, 1);
    EXPECT_EQ(blast.x, 40.5f);
    EXPECT_EQ(blast.y, -20.25f);
    EXPECT_EQ(blast.radius, 99);
    EXPECT_EQ(blast.force, 8000000);
    EXPECT_EQ(blast.damage, 50);
    EXPECT_EQ(blast.duration, 0.1f);
}

TEST_F(MineSuicideTest, ASpentChargeOnlyLetsGoOfItsOwner) {
    // The second Detonate adds no blast, burst or sound; it only clears the owner.
    mine->Detonate();
    mine->Detonate();
    EXPECT_EQ(world->blasts.size(), 1u);
    EXPECT_EQ(mine->owner, nullptr);
    EXPECT_EQ(burstNames(), Names{"wreck"});
    EXPECT_EQ(soundNames(), Names{"cutter_death"});
}

TEST_F(MineSuicideTest, InAWorldFrameTheCarrierIsDroppedAndTheBlastHarmsOnlyTheOtherSide) {
    Ship* enemy = addShip(50, 0, 0);
    Ship* wingman = addShip(-50, 0, 1);
    // Speeds of zero keep every ship where it was placed, so only the blast changes their health.
    enemy->speed = wingman->speed = carrier->speed = 0;
    world->Update();
    // The carrier destroyed by its own charge is gone from the list, and its side-1 blast leaves
    // the side-1 wingman untouched.
    EXPECT_EQ(world->ships, (std::list<Ship*>{enemy, wingman}));
    EXPECT_LT(enemy->health, 100);
    EXPECT_EQ(wingman->health, 100);
}

// The disc on a real display: over black, white at alpha 0.06 or less shows as at most 15.
class MineSuicideDrawTest : public MineSuicideTest {
protected:
    void SetUp() override {
        MineSuicideTest::SetUp();
        ASSERT_TRUE(openDisplay(320, 240, 0, 60));
        clearDisplay();
        // Solid blend and rotation 45 are set first so the test can see Draw switch to alpha
        // blending and rotation 0.
        SetBlend(BlendMode::Solid);
        SetRotation(45);
        SetColor(255, 255, 255);
    }
};

TEST_F(MineSuicideDrawTest, AFaintFlickeringDiscOfTheTriggerDistanceRoundTheShip) {
    carrier->x = 40;
    carrier->y = 20;
    // The random draw of 0.999 sets the flicker's alpha, which is expected to be about 0.06; 255 x
    // 0.06 rounds to 15.
    scriptRandomDraws({0.999});
    mine->Draw(100, 100);  // centred on (140, 120)
    const DrawState& state = drawState();
    EXPECT_EQ(state.blend, BlendMode::Alpha);
    EXPECT_NEAR(state.alpha, 0.06f, 1e-4);
    EXPECT_EQ(state.rotation, 0);
    // The centre and points 85 pixels away are lit while points 95 and about 99 pixels away stay
    // black, so the disc's radius lies between 85 and 95.
    for (const auto& [x, y] : {std::pair{140, 120}, {225, 120}, {140, 35}, {55, 120}}) {
        EXPECT_NEAR(pixel(x, y)[0], 15, 1) << x << ", " << y;
    }
    for (const auto& [x, y] : {std::pair{235, 120}, {140, 25}, {210, 190}}) {
        EXPECT_EQ(pixel(x, y)[0], 0) << x << ", " << y;
    }
}

}  // namespace
