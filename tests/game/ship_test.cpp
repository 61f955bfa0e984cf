/*
 * Exercises Ship on a cutter type inside a fresh World, at 0.1 second frames unless a case sets
 * another. It covers movement along the heading, idle turn decay, drift and push, clamped turning
 * and throttle, damage with its smoke and death effects, weapon slots, and drawing with tint,
 * engine glow and regeneration. Effects are registered as one-particle bursts, so the upper
 * emitter's particles name the effects in order. The death sound is checked through the world's
 * channel pool, and the drawing tests read pixels back from a real display.
 */
#include "game/world/ship.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "assets/graphic_pile.h"
#include "assets/sound_pile.h"
#include "game/asset_piles.h"
#include "game/frame_time.h"
#include "game/weapons/weapon_factory.h"
#include "game/world/world.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/random.h"
#include "support/asset_files.h"
#include "support/program_state.h"
#include "test_ships.h"

namespace {

using Log = std::vector<std::string>;

// One particle per burst, so the emitter's particles name the effects in burst order.
void addEffect(const std::string& name) {
    auto info = std::make_shared<PfxInfo>();
    info->name = name;
    info->displayType = PfxInfo::pointDisplay;
    info->lifetime = {1.0f, 1.0f};
    info->burstCount = {1, 1};
    PfxInfo::Append(info);
}

Log burstEffects(const ParticleEmitter& emitter) {
    Log names;
    for (const Particle& particle : emitter.particles) names.push_back(particle.definition->name);
    return names;
}

class ShipTest : public ProgramStateTest {
protected:
    void SetUp() override {
        // Registers the three effects and the death sound that the expectations below look for.
        for (const char* name : {"smoke", "heavy_smoke", "wreck"}) addEffect(name);
        soundEffects = SoundPile::Create();
        soundEffects->Add("cutter_death", writeWav(folder, "death.wav"));
        frameTime = 0.1f;
    }

    std::shared_ptr<Ship> makeShip(float health = 100) {
        auto made = WeaponFactory::CreateArmedShip(100, 200, type, world.get());
        made->health = health;
        return made;
    }
    Log effects() const { return burstEffects(*world->emitter3); }

    TempFolder folder;
    std::shared_ptr<World> world = World::Create();
    std::shared_ptr<shipinfo> type = cutterType();
    // Declared after world and type, so both are built before makeShip() uses them.
    std::shared_ptr<Ship> ship = makeShip();
};

TEST_F(ShipTest, CreateStartsAtFullHealthAndLowestSpeedWithTwoPlainWeaponsInItsSlots) {
    EXPECT_EQ(ship->x, 100);
    EXPECT_EQ(ship->y, 200);
    EXPECT_EQ(ship->heading, 0);
    EXPECT_EQ(ship->health, 100);
    // A new ship starts at its type's lowest speed, 50, which is also the floor Decelerate clamps
    // to.
    EXPECT_EQ(ship->speed, 50);
    EXPECT_EQ(ship->turnRate, 0);
    EXPECT_EQ(ship->turning, 0);
    EXPECT_EQ(ship->world, world.get());
    EXPECT_EQ(ship->type, type);
    EXPECT_EQ(ship->controller, nullptr);
    ASSERT_EQ(ship->weapons.size(), 2u);
    EXPECT_EQ(ship->primaryWeapon, ship->weapons[0].get());
    EXPECT_EQ(ship->secondaryWeapon, ship->weapons[1].get());
    for (const auto& weapon : ship->weapons) {
        EXPECT_EQ(typeid(*weapon), typeid(Weapon)) << "the type names no known weapon";
        EXPECT_EQ(weapon->owner, ship.get());
    }
    EXPECT_TRUE(world->ships.empty()) << "the caller puts it into the world";
}

TEST_F(ShipTest, NoShipIsBuiltWithoutAType) {
    EXPECT_EQ(Ship::Create(0, 0, nullptr, world.get()), nullptr);
    EXPECT_EQ(WeaponFactory::CreateArmedShip(0, 0, nullptr, world.get()), nullptr);
}

TEST_F(ShipTest, MoveGoesAlongTheHeadingAndTurnsByTheTurnRateScaledByFrameTime) {
    ship->speed = 100;
    ship->heading = 90;
    ship->turnRate = 30;
    ship->turning = 1;
    // At speed 100 for 0.1 seconds the ship goes 10 units along heading 90, the +y direction, and
    // turns by 30 x 0.1 = 3 degrees. The turning mark is then cleared, and because it was set the
    // turn rate is kept.
    ship->Move();
    EXPECT_NEAR(ship->x, 100, 1e-4);
    EXPECT_FLOAT_EQ(ship->y, 210);
    EXPECT_FLOAT_EQ(ship->heading, 93);
    EXPECT_EQ(ship->turnRate, 30) << "a steered ship keeps its turn rate";
    EXPECT_EQ(ship->turning, 0);
}

TEST_F(ShipTest, AnIdleTurnRateDiesAwayUnclampedSoALongFrameFlipsIt) {
    // With nobody steering, the turn rate falls by 36 per 0.1 seconds: 60 becomes 24. A 0.25 frame
    // overshoots to -30 instead of stopping at 0, and a zero frame leaves 60.
    const struct { float frame, after; } cases[] = {{0.1f, 24}, {0.25f, -30}, {0, 60}};
    for (const auto& c : cases) {
        frameTime = c.frame;
        ship->turnRate = 60;
        ship->Move();
        EXPECT_NEAR(ship->turnRate, c.after, 1e-4) << "frame " << c.frame;
    }
}

TEST_F(ShipTest, DriftMovesByThePushAndDampsEachComponentOnItsOwn) {
    ship->pushX = 10;
    ship->pushY = 3.2f;
    // x moves by 10 x 0.1 to 101 and y by 0.32. Each push is then multiplied by 0.91, and a
    // component that lands under 3 is zeroed, so pushX keeps 9.1 while pushY drops to 0.
    ship->Drift();
    EXPECT_FLOAT_EQ(ship->x, 101);
    EXPECT_FLOAT_EQ(ship->y, 200.32f);
    EXPECT_FLOAT_EQ(ship->pushX, 9.1f);
    EXPECT_EQ(ship->pushY, 0) << "3.2 damps to 2.912, below 3";

    ship->pushX = 0;
    ship->x = 5;
    ship->Drift();
    EXPECT_EQ(ship->x, 5);
}

TEST_F(ShipTest, PushAddsStepTimesForceOverMassAlongTheAngle) {
    // 0.1 x 1000 / mass gives a push of 2, so the cutter's mass is 50; angle 90 puts all of it on
    // y.
    ship->Push(90, 1000, 0.1f);
    EXPECT_FLOAT_EQ(ship->pushY, 2);
    EXPECT_NEAR(ship->pushX, 0, 1e-6);

    frameTime = 0.5f;
    // 0.5 x 100 / 50 = 1, pointed along -x by angle 180.
    ship->Push(180, 100, -1);  // this frame's time
    EXPECT_FLOAT_EQ(ship->pushX, -1);
}

TEST_F(ShipTest, AMasslessTypeIsNotPushed) {
    // Mass 0 leaves both push components at 0 instead of dividing the force by it.
    type->mass = 0;
    ship->Push(0, 1000, 0.1f);
    EXPECT_EQ(ship->pushX, 0);
    EXPECT_EQ(ship->pushY, 0);
}

TEST_F(ShipTest, TurningBuildsUpToTheTypesLimitAndMarksTheSide) {
    // Each turn adds one step of 18 in its direction and marks turning with its side. From 85 a
    // step would reach 103, so it stops at the type's limit of 90.
    ship->TurnRight();
    EXPECT_FLOAT_EQ(ship->turnRate, 18);
    EXPECT_EQ(ship->turning, 1);
    ship->turnRate = 85;
    ship->TurnRight();
    EXPECT_EQ(ship->turnRate, 90);

    ship->turnRate = 0;
    ship->TurnLeft();
    EXPECT_FLOAT_EQ(ship->turnRate, -18);
    EXPECT_EQ(ship->turning, -1);
    ship->turnRate = -85;
    ship->TurnLeft();
    EXPECT_EQ(ship->turnRate, -90);
}

TEST_F(ShipTest, ThrottleClampsOnlyOnTheSideItMovesToward) {
    const struct {
        void (Ship::*operation)();
        float before, after;
    } cases[] = {
        {&Ship::Accelerate, 100, 110}, {&Ship::Accelerate, 150, 150}, {&Ship::Accelerate, 145, 150},
        {&Ship::Accelerate, 10, 20},  // below the minimum, set from outside: not raised to it
        {&Ship::Decelerate, 100, 90},  {&Ship::Decelerate, 10, 50},   {&Ship::Decelerate, 200, 190},
    };
    for (const auto& c : cases) {
        ship->speed = c.before;
        (ship.get()->*c.operation)();
        EXPECT_FLOAT_EQ(ship->speed, c.after) << "from " << c.before;
    }
}

TEST_F(ShipTest, DamageEffectsFollowTheThresholds) {
    const struct {
        float health;
        Log shown;
    } cases[] = {
        {30, {}}, {29.9f, {"smoke"}}, {10, {"smoke"}}, {9.9f, {"heavy_smoke"}}, {100, {}},
    };
    for (const auto& c : cases) {
        world->emitter3->particles.clear();
        ship->health = c.health;
        ship->DamageEffects();
        EXPECT_EQ(effects(), c.shown) << "health " << c.health;
    }
}

TEST_F(ShipTest, EffectsBurstAtTheTruncatedPositionOnTheUpperEmitter) {
    ship->x = 12.9f;
    ship->y = -7.9f;
    ship->health = 5;
    ship->DamageEffects();
    ASSERT_EQ(world->emitter3->particles.size(), 1u);
    // 12.9 and -7.9 are cut toward zero to 12 and -7, and only emitter3 receives the burst.
    EXPECT_EQ(world->emitter3->particles.front().x, 12);
    EXPECT_EQ(world->emitter3->particles.front().y, -7);
    for (ParticleEmitter* other : {world->emitter1.get(), world->emitter2.get(), world->emitter4.get()})
        EXPECT_TRUE(other->particles.empty());
}

TEST_F(ShipTest, TheKillingBlowBurstsTheWreckAndPlaysTheDeathSoundOnce) {
    ship->health = 0.3f;
    ship->x = 640.7f;
    ship->y = 480.2f;
    // 0.3 - 0.5 leaves -0.2. The blow that first takes health to 0 or below bursts the wreck and
    // starts the death sound on channel 1, at the truncated spot (640, 480) with tag 1 and volume
    // 0.1.
    ship->TakeDamage(0.5f);
    EXPECT_FLOAT_EQ(ship->health, -0.2f);
    EXPECT_EQ(effects(), Log{"wreck"});
    ASSERT_EQ(world->channelPool->next, 1);
    const bChannel& channel = *world->channelPool->channels[1];
    EXPECT_EQ(channel.sound, soundEffects->Get("cutter_death"));
    EXPECT_EQ(channel.x, 640);
    EXPECT_EQ(channel.y, 480);
    EXPECT_EQ(channel.tag, 1);
    EXPECT_EQ(channel.baseVolume, 0.1f);

    // Once the ship is dead, positive and negative amounts alike leave health, effects and the
    // channel pool untouched, so the death plays only once.
    ship->TakeDamage(10);
    ship->TakeDamage(-50);
    EXPECT_FLOAT_EQ(ship->health, -0.2f) << "a dead ship takes no more damage nor healing";
    EXPECT_EQ(effects(), Log{"wreck"});
    EXPECT_EQ(world->channelPool->next, 1);
}

TEST_F(ShipTest, DamageShortOfDeathOnlyLowersHealthAndANegativeAmountHeals) {
    // 100 - 40 = 60, then -15 raises it to 75; neither call shows an effect or plays a sound.
    ship->TakeDamage(40);
    EXPECT_EQ(ship->health, 60);
    ship->TakeDamage(-15);
    EXPECT_EQ(ship->health, 75);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(world->channelPool->next, 0);
}

TEST_F(ShipTest, ExactlyZeroHealthIsDeath) {
    ship->health = 10;
    ship->TakeDamage(10);
    EXPECT_EQ(effects(), Log{"wreck"});
}

TEST_F(ShipTest, UpdateMovesDriftsUpdatesWeaponsAndSmokesWhileAlive) {
    Log log;
    ship->weapons.clear();
    ship->AddWeapon(std::make_shared<RecordingWeapon>(log, "gun"));
    ship->speed = 100;
    ship->pushY = 50;
    ship->health = 20;
    // One Update at speed 100 and heading 0 moves x by 10 and drifts y by 50 x 0.1. The weapon is
    // updated, and health 20 (under 30) shows the light smoke.
    ship->Update();
    EXPECT_FLOAT_EQ(ship->x, 110);
    EXPECT_FLOAT_EQ(ship->y, 205);
    EXPECT_EQ(log, Log{"update gun"});
    EXPECT_EQ(effects(), Log{"smoke"});
}

TEST_F(ShipTest, ADeadShipNeitherMovesNorUpdatesItsWeapons) {
    Log log;
    ship->AddWeapon(std::make_shared<RecordingWeapon>(log, "gun"));
    ship->speed = 100;
    ship->turnRate = 60;
    ship->pushX = 50;
    ship->health = 0;
    // With health 0 nothing changes, not even the idle decay that would take the turn rate from 60
    // to 24.
    ship->Update();
    EXPECT_EQ(ship->x, 100);
    EXPECT_EQ(ship->heading, 0);
    EXPECT_EQ(ship->turnRate, 60);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(effects().empty());
}

TEST_F(ShipTest, WeaponsFillThePrimaryThenTheSecondarySlotAndAThirdIsNeverFired) {
    Log log;
    ship->weapons.clear();
    ship->primaryWeapon = ship->secondaryWeapon = nullptr;
    // A null weapon is ignored rather than stored.
    ship->AddWeapon(nullptr);
    EXPECT_TRUE(ship->weapons.empty());
    for (const char* label : {"first", "second", "third"}) {
        auto weapon = std::make_shared<RecordingWeapon>(log, label);
        ship->AddWeapon(weapon);
        EXPECT_EQ(weapon->owner, ship.get());
    }
    // The first two weapons take the primary and secondary slots. The third only sits in the list,
    // so it is updated and drawn with the others but never fired.
    ship->FirePrimary();
    ship->FireSecondary();
    ship->UpdateWeapons();
    ship->DrawWeapons(3, -4);
    EXPECT_EQ(log, (Log{"fire first", "fire second", "update first", "update second", "update third",
                        "draw first at 3,-4", "draw second at 3,-4", "draw third at 3,-4"}));
}

TEST_F(ShipTest, EmptySlotsFireNothing) {
    ship->primaryWeapon = ship->secondaryWeapon = nullptr;
    // Null slots must be skipped; the test passes by not crashing.
    ship->FirePrimary();
    ship->FireSecondary();
}

// Drawing, on a real display with tiny white images: a 4 x 4 hull over a 16 x 16 engine
// glow, both centred on the ship.
class ShipDrawTest : public ShipTest {
protected:
    void SetUp() override {
        ShipTest::SetUp();
        // Opens the display the pixels are read from; the ship is then placed at (60, 50) on a
        // cleared screen.
        ASSERT_TRUE(openDisplay(320, 240, 0, 60));
        shipGraphics = GraphicPile::Create();
        shipGraphics->Add("cutter", writePng(folder, "cutter.png", 4, 4));
        shipGraphics->Add("cutter_engine", writePng(folder, "cutter_engine.png", 16, 16));
        type->hasEngineImage = 1;
        ship->x = 60;
        ship->y = 50;
        clearDisplay();
    }

    // The red, green and blue of one screen pixel.
    static std::vector<int> pixel(int x, int y) {
        const uint32_t value = readDisplayPixels(x, y, 1, 1).pixels.at(0);
        // Unpacks red from the low byte, then green and blue from the next two bytes.
        return {int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF)};
    }
};

TEST_F(ShipDrawTest, TheHullIsDrawnInTheTypesTintAtThePositionPlusTheOffset) {
    type->hasEngineImage = 0;
    ship->Draw(40, 30);  // on the screen at (100, 80)
    // The hull pixel takes the cutter's tint of 200, 100, 50, and the unshifted spot (60, 50)
    // stays black.
    EXPECT_EQ(pixel(100, 80), (std::vector<int>{200, 100, 50}));
    EXPECT_EQ(pixel(60, 50), (std::vector<int>{0, 0, 0}));
}

TEST_F(ShipDrawTest, TheEngineGlowAddsLightThatGrowsWithSpeedAndFlickers) {
    // Over a grey of 60 the glow adds 255 x alpha.
    const struct {
        float speed;
        double flicker;
        int level;
    } cases[] = {
        {150, 0.5, 255},  // alpha 1 - 0.1 + 0.05: 60 + 242, capped
        {100, 0.0, 162},  // alpha 0.5 - 0.1
        {75, 0.5, 111},   // alpha 0.25 - 0.1 + 0.05
        {50, 0.99, 60},   // below 0: nothing shows
    };
    for (const auto& c : cases) {
        clearDisplay();
        // Rotation, solid blend and grey are set afresh for each case because Draw leaves its own
        // state behind, as a later test shows.
        SetRotation(0);
        SetBlend(BlendMode::Solid);
        SetColor(60, 60, 60);
        DrawRect(0, 0, 320, 240);
        ship->speed = c.speed;
        // Alpha is (speed - 50) / (150 - 50) - 0.1 + 0.1 x the scripted draw. Speed 100 with
        // flicker 0 gives 0.4, and 60 + 255 x 0.4 = 162.
        scriptRandomDraws({c.flicker});
        ship->Draw(0, 0);
        const std::vector<int> glow = pixel(60 + 6, 50);  // beside the hull, inside the glow
        EXPECT_NEAR(glow[0], c.level, 1) << "speed " << c.speed;
        EXPECT_EQ(glow[0], glow[2]) << "a white glow";
    }
}

TEST_F(ShipDrawTest, WithoutAnEngineImageNoGlowIsLookedUpOrDrawn) {
    shipGraphics = GraphicPile::Create();  // holds no "cutter_engine": a lookup would end the program
    shipGraphics->Add("cutter", writePng(folder, "cutter.png", 4, 4));
    type->hasEngineImage = 0;
    ship->speed = 150;
    ship->Draw(0, 0);
    EXPECT_EQ(pixel(66, 50), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(pixel(60, 50), (std::vector<int>{200, 100, 50}));
}

TEST_F(ShipDrawTest, EqualLowestAndTopSpeedsGiveNoGlowRatherThanNaN) {
    // With equal lowest and top speeds the speed fraction would be 0 / 0; the glow must stay off
    // even with the largest flicker.
    type->minSpeed = type->maxSpeed = 150;
    ship->speed = 150;
    scriptRandomDraws({0.99});
    ship->Draw(0, 0);
    EXPECT_EQ(pixel(66, 50), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(pixel(60, 50), (std::vector<int>{200, 100, 50}));
}

TEST_F(ShipDrawTest, DrawingLeavesTheHullsStateForTheWeaponsDrawnAfterIt) {
    Log log;
    // After Draw, the hull's rotation, full alpha, alpha blend and tint remain current, and the
    // weapons are drawn at the same offset in that state.
    ship->heading = 30;
    ship->AddWeapon(std::make_shared<RecordingWeapon>(log, "dish"));
    ship->Draw(7, 8);
    EXPECT_EQ(log, Log{"draw dish at 7,8"});
    const DrawState& state = drawState();
    EXPECT_EQ(state.rotation, 30);
    EXPECT_EQ(state.alpha, 1.0f);
    EXPECT_EQ(state.blend, BlendMode::Alpha);
    EXPECT_EQ(state.red, 200);
    EXPECT_EQ(state.green, 100);
    EXPECT_EQ(state.blue, 50);
}

TEST_F(ShipDrawTest, DrawingRegeneratesUpToTheMaximum) {
    const struct {
        float frame, before, after;
    } cases[] = {{1, 99.9f, 100}, {1, 50, 50.51f}, {0.5f, 100, 100}};
    for (const auto& c : cases) {
        frameTime = c.frame;
        ship->health = c.before;
        ship->Draw(0, 0);
        EXPECT_FLOAT_EQ(ship->health, c.after) << "from " << c.before;
    }
}

TEST_F(ShipDrawTest, ADeadShipIsNotDrawnAndDoesNotRegenerate) {
    Log log;
    ship->AddWeapon(std::make_shared<RecordingWeapon>(log, "gun"));
    ship->health = 0;
    // The rotation of 5 set beforehand survives, showing Draw set no state at all. The dead ship
    // also gains no health and draws no weapon.
    SetRotation(5);
    ship->Draw(0, 0);
    EXPECT_EQ(ship->health, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(drawState().rotation, 5);
    EXPECT_EQ(pixel(60, 50), (std::vector<int>{0, 0, 0}));
}

}  // namespace
