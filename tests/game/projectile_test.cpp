/*
 * Tests the four projectile kinds: laser, seeker and pulsar bolts, and rockets. It covers what
 * Create sets, ageing and movement by the frame time, the bolt hit test along a swept path, the
 * damage, sparks, push blast and sound of a hit, the seeker's search and turning, the rocket's
 * proximity fuse, blast and trail, and drawing on a real display. CombatTest supplies the world,
 * addShip, and recorders for bursts and sounds, which the tests read back. The fixture's frames
 * are 0.1 s, as the seeker and trail numbers show.
 */
#include "game/world/projectile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "assets/graphic_pile.h"
#include "combat_fixture.h"
#include "game/weapons/blast.h"
#include "game/weapons/bolt.h"
#include "game/weapons/pulsar_bolt.h"
#include "game/weapons/rocket.h"
#include "game/weapons/seeker_bolt.h"
#include "game/world/math_util.h"
#include "platform/display.h"
#include "platform/draw.h"

namespace {

using Names = std::vector<std::string>;

class ProjectileTest : public CombatTest {
protected:
    // Defaults give one second of life, 3 damage and team 0.
    std::shared_ptr<LaserBolt> laser(int x, int y, float angle, int speed, float life = 1.0f,
                                     float damage = 3.0f, int team = 0) {
        return LaserBolt::Create(x, y, angle, speed, life, damage, team, world.get());
    }
    // A point in the given direction (degrees) and distance from (0, 0).
    static std::pair<float, float> at(double direction, double distance) {
        // Directions are in degrees. Positive y lies at 90 degrees, down the screen in the drawing
        // tests. at(90, 400) is about (0, 400).
        return {static_cast<float>(distance * std::cos(direction * M_PI / 180)),
                static_cast<float>(distance * std::sin(direction * M_PI / 180))};
    }
};

// Creation and flight

TEST_F(ProjectileTest, EveryKindStartsAtItsPointWithVelocityAlongItsAngle) {
    // Angle 90 at speed 400 gives velocity (≈0, 400) for every kind.
    const std::vector<std::shared_ptr<Projectile>> made = {
        LaserBolt::Create(10, 20, 90, 400, 0.5f, 2.5f, 1, world.get()),
        SeekerBolt::Create(10, 20, 90, 400, 0.5f, 2.5f, 1, world.get()),
        PulsarBolt::Create(10, 20, 90, 400, 0.5f, 2.5f, 1, world.get()),
        Rocket::Create(10, 20, 90, 400, 0.5f, 2.5f, 1, world.get())};
    for (const auto& projectile : made) {
        EXPECT_EQ(projectile->x, 10);
        EXPECT_EQ(projectile->y, 20);
        EXPECT_NEAR(projectile->velocityX, 0, 1e-4);
        EXPECT_FLOAT_EQ(projectile->velocityY, 400);
        EXPECT_EQ(projectile->life, 0.5f);
        EXPECT_EQ(projectile->damage, 2.5f);
        EXPECT_EQ(projectile->team, 1);
        EXPECT_EQ(projectile->world, world.get());
        EXPECT_EQ(projectile->dead, 0);
    }
    // Creating a projectile does not add it to world->projectiles.
    EXPECT_TRUE(world->projectiles.empty()) << "the caller appends them";
}

TEST_F(ProjectileTest, ANewBoltHasTheDefaultLook) {
    const auto bolt = laser(0, 0, 30, 100);
    EXPECT_EQ(bolt->angle, 30);
    EXPECT_EQ(bolt->red, 255);
    EXPECT_EQ(bolt->green, 125);
    EXPECT_EQ(bolt->blue, 0);
    EXPECT_EQ(bolt->length, 15);
    EXPECT_EQ(bolt->width, 1.2f);
    EXPECT_EQ(bolt->alpha, 1.0f);
    EXPECT_EQ(bolt->hitEffect, "nothing");

    const auto seeker = SeekerBolt::Create(0, 0, 30, 600, 2, 1, 0, world.get());
    EXPECT_EQ(seeker->speed, 600);
    EXPECT_EQ(seeker->turnRate, 130);
    EXPECT_EQ(seeker->target, nullptr);
    EXPECT_EQ(seeker->retargetTimer, 0);
    EXPECT_EQ(PulsarBolt::Create(0, 0, 0, 700, 0.75f, 1, 0, world.get())->startingLife, 0.75f);
}

TEST_F(ProjectileTest, ABoltWithLifeExactlyZeroIsStillAliveAndDiesAtTheNextUpdate) {
    // 0.5 s of life in 0.125 s frames is exactly representable, so life reaches exactly 0 after
    // four updates. By then x = 4 × 0.125 × 100 = 50. A projectile dies only once life drops below
    // zero.
    frameTime = 0.125f;
    const auto bolt = laser(0, 0, 0, 100, 0.5f);
    for (int update = 1; update <= 4; ++update) {
        bolt->Update();
        EXPECT_EQ(bolt->dead, 0) << "update " << update;
    }
    EXPECT_EQ(bolt->life, 0);
    EXPECT_FLOAT_EQ(bolt->x, 50);
    bolt->Update();
    EXPECT_EQ(bolt->dead, 1);
}

TEST_F(ProjectileTest, NothingMovesAgesOrTrailsWhileTheFrameTimeIsZero) {
    // A rocket with zero life and zero frame time neither explodes nor lays a trail.
    frameTime = 0;
    const auto bolt = laser(5, 6, 0, 1000, 0.0f);
    auto rocket = Rocket::Create(5, 6, 0, 300, 0.0f, 1, 0, world.get());
    rocket->trailEffect = "missile_trail";
    for (Projectile* projectile :
         {static_cast<Projectile*>(bolt.get()), static_cast<Projectile*>(rocket.get())}) {
        projectile->Update();
        EXPECT_EQ(projectile->x, 5);
        EXPECT_EQ(projectile->life, 0);
        EXPECT_EQ(projectile->dead, 0);
    }
    EXPECT_TRUE(bursts().empty());
    EXPECT_TRUE(world->blasts.empty());
}

// Bolt hits

TEST_F(ProjectileTest, TheHitTestRunsFromTheHeadBackToWhereTheTailWasAFrameAgo) {
    // Length 15 at 1000 px/s over 0.02 s: the path reaches 35 pixels behind the head.
    frameTime = 0.02f;
    const struct {
        float shipX;
        int hits;
    } cases[] = {{110, 1}, {80, 1}, {79, 0}, {125, 1}, {126, 0}};
    for (const auto& c : cases) {
        world->ships.clear();
        Ship* ship = addShip(c.shipX, 0, 1, 5);
        const auto bolt = laser(120, 0, 0, 1000);
        bolt->Collide(*ship);
        EXPECT_EQ(bolt->dead, c.hits) << "ship at " << c.shipX;
        EXPECT_EQ(ship->health, c.hits ? 97 : 100) << "ship at " << c.shipX;
    }
}

TEST_F(ProjectileTest, AHitDamagesSparksPushesAndSoundsThenTheBoltIsDead) {
    const struct {
        std::shared_ptr<Bolt> bolt;
        int force;
    } kinds[] = {{LaserBolt::Create(100, 50, 0, 0, 1, 3, 0, world.get()), 6000},
                 {SeekerBolt::Create(100, 50, 0, 0, 1, 3, 0, world.get()), 6000},
                 {PulsarBolt::Create(100, 50, 0, 0, 1, 3, 0, world.get()), 60000}};
    Ship* ship = addShip(90, 60, 1, 20);
    for (const auto& kind : kinds) {
        world->blasts.clear();
        world->emitter3->particles.clear();
        kind.bolt->hitEffect = "gatling_laser_hit";
        const float before = ship->health;
        kind.bolt->Collide(*ship);

        EXPECT_FLOAT_EQ(ship->health, before - 3);
        // The sparks point from the bolt at (100, 50) toward the ship at (90, 60): atan2(10, -10)
        // = 135 degrees.
        EXPECT_EQ(bursts(), (std::vector<Burst>{{"gatling_laser_hit", 100, 50, 135}})) << "toward the ship";
        ASSERT_EQ(world->blasts.size(), 1u);
        const auto& blast = dynamic_cast<const Blast&>(*world->blasts.front());
        EXPECT_EQ(blast.team, 0);
        EXPECT_EQ(blast.x, 100);
        EXPECT_EQ(blast.y, 50);
        // The hit's blast only pushes. It does no damage, has a radius of 50 and lasts a quarter
        // second.
        EXPECT_EQ(blast.radius, 50);
        EXPECT_EQ(blast.force, kind.force);
        EXPECT_EQ(blast.damage, 0);
        EXPECT_EQ(blast.duration, 0.25f);
        const Played impact = sounds().back();
        EXPECT_EQ(impact.name, "impact_1");
        EXPECT_EQ(impact.x, 100);
        EXPECT_EQ(impact.y, 50);
        EXPECT_EQ(impact.tag, 1);
        EXPECT_EQ(impact.volume, 0.06f);
        EXPECT_EQ(kind.bolt->dead, 1);
    }
    // Sounds are not cleared between kinds, so the three impacts add up.
    EXPECT_EQ(sounds().size(), 3u);
}

TEST_F(ProjectileTest, TheSparksAimAsTheCLibrarysArcTangentDoes) {
    // Up and to the left is -135 degrees, not 225.
    Ship* ship = addShip(90, 40, 1, 20);
    const auto bolt = laser(100, 50, 0, 0);
    bolt->hitEffect = "gatling_laser_hit";
    bolt->Collide(*ship);
    EXPECT_EQ(bursts(), (std::vector<Burst>{{"gatling_laser_hit", 100, 50, -135}}));
}

TEST_F(ProjectileTest, TheHitEffectSwitchesTheSparksOnOrOffButNeverChoosesThem) {
    const struct {
        const char* hitEffect;
        Names sparks;
    } cases[] = {{"nothing", {}}, {"firebomb", {"gatling_laser_hit"}}};
    for (const auto& c : cases) {
        world->emitter3->particles.clear();
        world->blasts.clear();
        Ship* ship = addShip(100, 0, 1);
        const auto bolt = laser(100, 0, 0, 0);
        bolt->hitEffect = c.hitEffect;
        bolt->Collide(*ship);
        EXPECT_EQ(burstNames(), c.sparks) << c.hitEffect;
        EXPECT_EQ(ship->health, 97) << c.hitEffect;
        EXPECT_EQ(world->blasts.size(), 1u) << c.hitEffect;
        EXPECT_EQ(soundNames().back(), "impact_1") << c.hitEffect;
    }
}

TEST_F(ProjectileTest, ADeadBoltHitsNothing) {
    Ship* ship = addShip(100, 0, 1);
    const auto bolt = laser(100, 0, 0, 0);
    bolt->dead = 1;
    bolt->Collide(*ship);
    EXPECT_EQ(ship->health, 100);
    EXPECT_TRUE(world->blasts.empty());
}

TEST_F(ProjectileTest, ABoltCrossingTwoEnemiesHarmsOnlyTheFirstInTheWorldsListAndSparesFriends) {
    frameTime = 0.02f;
    Ship* friendly = addShip(110, 0, 0, 5);
    Ship* behind = addShip(95, 0, 1, 5);
    Ship* nearer = addShip(110, 0, 1, 5);
    // The friend is skipped, and of the two enemies on the path only behind, added first, is
    // harmed. The bolt then dies, and UpdateProjectiles removes it in the same frame.
    const auto bolt = laser(100, 0, 0, 1000);  // 120 after its move, the path back to 85
    world->projectiles.push_back(bolt.get());

    world->UpdateProjectiles();

    EXPECT_EQ(friendly->health, 100);
    EXPECT_EQ(behind->health, 97);
    EXPECT_EQ(nearer->health, 100);
    EXPECT_TRUE(world->projectiles.empty()) << "dead after its hit, dropped in the same frame";
}

// Seeker bolts

TEST_F(ProjectileTest, ASeekerChoosesTheNearestEnemyCloserThan500Pixels) {
    const struct {
        std::vector<std::pair<float, float>> enemies;  // in list order
        int chosen;                                    // index, or -1 for none
    } cases[] = {
        {{{0, 450}, {300, 0}}, 1}, {{{300, 0}, {0, -300}}, 0}, {{{500, 0}}, -1}, {{{499, 0}, {0, 600}}, 0}};
    for (const auto& c : cases) {
        world->ships.clear();
        addShip(10, 0, 0);  // a friend is never sought
        std::vector<Ship*> enemies;
        for (const auto& [x, y] : c.enemies) enemies.push_back(addShip(x, y, 1));
        const auto seeker = SeekerBolt::Create(0, 0, 45, 0, 5, 1, 0, world.get());
        seeker->Update();
        EXPECT_EQ(seeker->target, c.chosen < 0 ? nullptr : enemies[c.chosen]) << "case " << &c - cases;
        // After each search the next one waits 0.33 s.
        EXPECT_FLOAT_EQ(seeker->retargetTimer, 0.33f);
    }
}

TEST_F(ProjectileTest, ASeekerWithoutATargetFliesStraight) {
    addShip(500, 0, 1);  // exactly 500 pixels: out of reach
    const auto seeker = SeekerBolt::Create(0, 0, 45, 100, 5, 1, 0, world.get());
    seeker->Update();
    EXPECT_EQ(seeker->angle, 45);
    // At 100 px/s over a 0.1 s frame, x moves 100 × cos 45° × 0.1 ≈ 7.07.
    EXPECT_NEAR(seeker->x, 100 * std::cos(M_PI / 4) * 0.1, 1e-4);
}

TEST_F(ProjectileTest, ASeekerKeepsItsTargetEvenDeadUntilItsNextSearch) {
    Ship* first = addShip(300, 0, 1);
    const auto seeker = SeekerBolt::Create(0, 0, 0, 0, 5, 1, 0, world.get());
    seeker->Update();
    ASSERT_EQ(seeker->target, first);

    Ship* nearer = addShip(100, 0, 1);
    first->health = 0;
    for (int update = 0; update < 3; ++update) seeker->Update();  // timer 0.23, 0.13, 0.03
    // The target is kept even at 0 health until the timer drops below zero on the fourth frame.
    // That search then finds the nearer ship.
    EXPECT_EQ(seeker->target, first);
    seeker->Update();
    EXPECT_EQ(seeker->target, nearer);
}

TEST_F(ProjectileTest, ASeekerTurnsTheShortWayAtItsFullRate) {
    const struct {
        float angle;
        double direction;  // of the target; truncated toward zero, then wrapped
        float after;
    } cases[] = {
        {350, 10.5, 363},                                   // through 360, not the long way
        {10, -10.5, -3},                                    // wanted 350: back through 0
        {90, 10.5, 77},   {10, 90.5, 23}, {370, 10.5, 10},  // wrapped to the wanted direction: no turn
        {15, 10.5, 2},                                      // overshoots by the full step
    };
    for (const auto& c : cases) {
        world->ships.clear();
        const auto [x, y] = at(c.direction, 400);
        addShip(x, y, 1);
        const auto seeker = SeekerBolt::Create(0, 0, c.angle, 100, 5, 1, 0, world.get());
        seeker->Update();
        EXPECT_NEAR(seeker->angle, c.after, 1e-4) << "from " << c.angle;
        // The velocity is rebuilt from the new angle at the seeker's speed.
        EXPECT_NEAR(seeker->velocityX, 100 * MathUtil::Cos(c.after), 1e-3) << "from " << c.angle;
        EXPECT_NEAR(seeker->velocityY, 100 * MathUtil::Sin(c.after), 1e-3) << "from " << c.angle;
    }
}

// Rockets

TEST_F(ProjectileTest, ANewRocketCarriesTheFlakLookAndBlast) {
    const auto rocket = Rocket::Create(0, 0, 0, 350, 1, 3, 0, world.get());
    EXPECT_EQ(rocket->angle, 0);
    EXPECT_EQ(rocket->sprite, "flak_rocket");
    EXPECT_EQ(rocket->trailEffect, "nothing");
    EXPECT_EQ(rocket->explosionEffect, "shrapnel_explosion");
    EXPECT_EQ(rocket->explosionSound, "flak_explosion");
    EXPECT_EQ(rocket->red, 255);
    EXPECT_EQ(rocket->green, 255);
    EXPECT_EQ(rocket->blue, 255);
    EXPECT_EQ(rocket->proximityRadius, 40);
    EXPECT_EQ(rocket->blastForce, 300000);
    EXPECT_EQ(rocket->blastDamage, 9);
    EXPECT_EQ(rocket->blastRadius, 200);
}

TEST_F(ProjectileTest, ARocketExplodesWhereItsLifeRunsOut) {
    // With half a second of life and 0.25 s frames, it is alive after two updates at life 0. The
    // third explodes it at x = 100 + 400 × 0.75 = 400.
    frameTime = 0.25f;
    const auto rocket = Rocket::Create(100, 200, 0, 400, 0.5f, 3, 1, world.get());
    rocket->Update();
    rocket->Update();
    EXPECT_EQ(rocket->dead, 0);
    EXPECT_TRUE(world->blasts.empty());
    rocket->Update();
    EXPECT_EQ(rocket->dead, 1);

    EXPECT_EQ(bursts(), (std::vector<Burst>{{"shrapnel_explosion", 400, 200, 0}}));
    ASSERT_EQ(world->blasts.size(), 1u);
    const auto& blast = dynamic_cast<const Blast&>(*world->blasts.front());
    EXPECT_EQ(blast.team, 1);
    EXPECT_EQ(blast.x, 400);
    EXPECT_EQ(blast.radius, 200);
    EXPECT_EQ(blast.force, 300000);
    EXPECT_EQ(blast.damage, 9);
    EXPECT_EQ(blast.duration, 0.25f);
    ASSERT_EQ(sounds().size(), 1u);
    EXPECT_EQ(sounds()[0].name, "flak_explosion");
    EXPECT_EQ(sounds()[0].x, 400);
    EXPECT_EQ(sounds()[0].tag, 1);
    EXPECT_EQ(sounds()[0].volume, 0.1f);
}

TEST_F(ProjectileTest, ARocketExplodesOnceWithinItsProximityOfAShipsEdge) {
    // Proximity 40 and radius 20: 60 pixels (truncated) is close enough, 61 is not.
    const struct {
        float shipX;
        int explodes;
    } cases[] = {{60.9f, 1}, {61, 0}, {-60, 1}};
    for (const auto& c : cases) {
        world->blasts.clear();
        Ship* ship = addShip(c.shipX, 0, 0);
        const auto rocket = Rocket::Create(0, 0, 0, 0, 1, 3, 1, world.get());
        rocket->Collide(*ship);
        rocket->Collide(*ship);
        EXPECT_EQ(rocket->dead, c.explodes) << c.shipX;
        EXPECT_EQ(world->blasts.size(), static_cast<size_t>(c.explodes)) << c.shipX;
        EXPECT_EQ(ship->health, 100) << "the rocket itself does not harm";
    }
}

TEST_F(ProjectileTest, ARocketWithoutExplosionEffectOrSoundStillLeavesItsBlast) {
    const auto rocket = Rocket::Create(0, 0, 0, 0, 1, 3, 1, world.get());
    // "nothing" effect and sound names skip the burst and sound, but the blast is still added.
    rocket->SetEffects("nothing", "nothing", "nothing", "nothing", 1, 2, 3);
    rocket->Explode();
    EXPECT_TRUE(bursts().empty());
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(world->blasts.size(), 1u);
}

TEST_F(ProjectileTest, SetBlastAndTheLaunchersEffectsShapeTheExplosion) {
    const auto rocket = Rocket::Create(10, 20, 30, 0, 1, 3, 0, world.get());
    rocket->SetBlast(30, 10000, 1, 60);
    rocket->explosionEffect = "firebomb";
    rocket->explosionSound = "RocketExplode";
    rocket->Explode();
    EXPECT_EQ(bursts(), (std::vector<Burst>{{"firebomb", 10, 20, 30}}));
    EXPECT_EQ(soundNames(), Names{"RocketExplode"});
    const auto& blast = dynamic_cast<const Blast&>(*world->blasts.front());
    EXPECT_EQ(blast.radius, 60);
    EXPECT_EQ(blast.force, 10000);
    EXPECT_EQ(blast.damage, 1);
}

TEST_F(ProjectileTest, ARocketLaysItsTrailWhereItWasBeforeTheMove) {
    const auto rocket = Rocket::Create(10, 20, 90.7f, 300, 1, 3, 0, world.get());
    rocket->trailEffect = "missile_trail";
    rocket->Update();
    rocket->Update();
    // At 90.7 degrees and 300 px/s, the move is about (-0.37, 30.0). The trail at the second
    // update is at (9.63, 49.998), truncated to (9, 49). The angle is truncated to 90.
    EXPECT_EQ(bursts(), (std::vector<Burst>{{"missile_trail", 10, 20, 90}, {"missile_trail", 9, 49, 90}}));
}

TEST_F(ProjectileTest, ARocketsBlastActsInTheFrameOfItsExplosion) {
    Ship* ship = addShip(50, 0, 1);
    const auto rocket = Rocket::Create(0, 0, 0, 0, 1, 3, 0, world.get());
    world->projectiles.push_back(rocket.get());
    // The explosion is added during UpdateProjectiles, and UpdateBlasts then applies damage and
    // push in that same frame.
    world->UpdateProjectiles();
    world->UpdateBlasts();
    EXPECT_LT(ship->health, 100);
    EXPECT_GT(ship->pushX, 0) << "pushed away from the blast";
}

// Drawing, on a real display

class ProjectileDrawTest : public ProjectileTest {
protected:
    void SetUp() override {
        ProjectileTest::SetUp();
        // Drawing needs a real window, whose pixels the tests read back.
        ASSERT_TRUE(openDisplay(320, 240, 0, 60));
        clearDisplay();
    }
    static std::vector<int> pixel(int x, int y) {
        const uint32_t value = readDisplayPixels(x, y, 1, 1).pixels.at(0);
        // The low byte holds red, as in the pixels read back elsewhere.
        return {int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF)};
    }
    static int red(int x, int y) { return pixel(x, y)[0]; }
};

TEST_F(ProjectileDrawTest, ALaserBoltIsAStreakReachingAheadAlongItsFlight) {
    const auto bolt = laser(100, 50, 90, 0);
    bolt->SetLook(255, 0, 0, 20, 2.0f, 1.0f, "gatling_laser_hit");
    // Draw adds the camera offset, and the streak of length 20 runs from the head along angle 90,
    // down the screen.
    bolt->Draw(10, 20);  // the head on the screen at (110, 70)

    EXPECT_EQ(red(110, 80), 255) << "ahead, down the screen";
    EXPECT_EQ(red(110, 60), 0) << "nothing behind";
    const DrawState& state = drawState();
    EXPECT_EQ(state.blend, BlendMode::Alpha);
    EXPECT_EQ(state.lineWidth, 2.0f);
    EXPECT_EQ(state.rotation, 90);
    EXPECT_EQ(state.red, 255);
    EXPECT_EQ(state.green, 0);
}

TEST_F(ProjectileDrawTest, APulsarsTailFadesAsItsLifeRunsOut) {
    const struct {
        float startingLife, life;
        int headRed;  // 255 x fade
    } cases[] = {{0.5f, 0.5f, 153}, {0.5f, 0.25f, 89}, {0.0f, 0.0f, 153}};
    for (const auto& c : cases) {
        clearDisplay();
        const auto bolt = PulsarBolt::Create(100, 100, 0, 700, c.startingLife, 3, 0, world.get());
        bolt->SetLook(255, 0, 0, 15, 1.2f, 1.0f, "gatling_laser_hit");
        bolt->life = c.life;
        bolt->Draw(0, 0);
        EXPECT_NEAR(red(100, 100), c.headRed, 3) << "life " << c.life << " of " << c.startingLife;
        EXPECT_GT(red(80, 100), 0) << "the tail trails behind";
        EXPECT_EQ(red(120, 100), 0) << "nothing ahead";
    }
    EXPECT_EQ(drawState().blend, BlendMode::Light);
}

TEST_F(ProjectileDrawTest, ARocketShowsItsSpriteOrElseAnOvalInItsColour) {
    weaponGraphics = GraphicPile::Create();
    // The tint multiplies the white 4 x 4 sprite's colour, so it shows pure red. Ten pixels ahead
    // lies outside the sprite.
    weaponGraphics->Add("flak_rocket", writePng(folder, "flak_rocket.png", 4, 4));
    const auto rocket = Rocket::Create(100, 100, 0, 0, 1, 3, 0, world.get());
    rocket->red = 255;
    rocket->green = 0;
    rocket->blue = 0;
    rocket->Draw(0, 0);
    EXPECT_EQ(pixel(100, 100), (std::vector<int>{255, 0, 0})) << "the white sprite tinted red";
    EXPECT_EQ(red(110, 100), 0);

    clearDisplay();
    rocket->sprite = "nothing";
    // Without a sprite the fallback is a 30 x 8 oval. Ten pixels ahead is inside it, and six below
    // is outside.
    rocket->Draw(0, 0);
    EXPECT_EQ(red(110, 100), 255) << "a 30 x 8 oval about the rocket";
    EXPECT_EQ(red(100, 106), 0);

    clearDisplay();
    rocket->dead = 1;
    rocket->Draw(0, 0);
    EXPECT_EQ(red(100, 100), 0) << "a dead rocket is not drawn";
}

}  // namespace
