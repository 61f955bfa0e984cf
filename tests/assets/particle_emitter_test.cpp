#include "assets/particle_emitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "pfx_list.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/gl/renderer.h"
#include "platform/random.h"
#include "support/output_capture.h"
#include "support/program_end.h"

namespace {

// A definition that makes exactly one long-lived, still particle per burst unless a
// test says otherwise; appended to the program-wide list so that Find sees it.
PfxInfoRef define(const std::string& name, const std::function<void(PfxInfo&)>& adjust = {}) {
    auto info = std::make_shared<PfxInfo>();
    info->name = name;
    info->displayType = PfxInfo::squareDisplay;
    info->blend = 3;
    info->lifetime = {10.0f, 10.0f};
    info->burstCount = {1, 1};
    info->initialScale = info->finalScale = {4.0f, 4.0f};
    info->initialAlpha = info->finalAlpha = {1.0f, 1.0f};
    if (adjust) adjust(*info);
    PfxInfo::Append(info);
    return info;
}

PfxInfoRef defineCollection(const std::string& name, std::vector<std::string> members) {
    return define(name, [&](PfxInfo& info) {
        info.isCollection = true;
        info.members = std::move(members);
    });
}

std::vector<std::string> namesOf(const ParticleEmitter& emitter) {
    std::vector<std::string> names;
    for (const Particle& particle : emitter.particles) names.push_back(particle.definition->name);
    return names;
}

class ParticleEmitterTest : public PfxListTest {
protected:
    ParticleEmitterTest() { SeedRnd(20240611); }

    std::shared_ptr<ParticleEmitter> emitter = ParticleEmitter::Create();
};

TEST_F(ParticleEmitterTest, ABurstMakesItsCountInEitherOrder) {
    const struct {
        int32_t min, max;
        std::set<size_t> counts;
    } cases[] = {
        {3, 1, {1, 2, 3}},
        {0, 0, {0}},
        {-4, -1, {0}},  // a count below 1 makes nothing
        {5, 5, {5}},
    };
    for (const auto& c : cases) {
        const PfxInfoRef info = define("spark", [&](PfxInfo& i) { i.burstCount = {c.min, c.max}; });
        std::set<size_t> seen;
        for (int i = 0; i < 200; ++i) {
            ParticleEmitter fresh;
            fresh.Burst(info, 0, 0, 0);
            seen.insert(fresh.particles.size());
        }
        EXPECT_EQ(seen, c.counts) << c.min << " to " << c.max;
    }
}

TEST_F(ParticleEmitterTest, ACollectionBurstsItsMembersInOrderAtTheSamePointAndAngle) {
    define("a", [](PfxInfo& i) { i.speed = {10, 10}; });
    define("b", [](PfxInfo& i) { i.speed = {10, 10}; });
    defineCollection("inner", {"b", "a"});
    const PfxInfoRef outer = defineCollection("outer", {"a", "inner"});

    emitter->Burst(outer, 40, -20, 90);

    EXPECT_EQ(namesOf(*emitter), (std::vector<std::string>{"a", "b", "a"}));
    for (const Particle& p : emitter->particles) {
        EXPECT_EQ(p.x, 40);
        EXPECT_EQ(p.y, -20);
        EXPECT_NEAR(p.velocityX, 0, 1e-5);
        EXPECT_FLOAT_EQ(p.velocityY, 10);
    }
}

TEST_F(ParticleEmitterTest, AMissingMemberEndsTheProgramThroughFind) {
    const PfxInfoRef broken = defineCollection("broken", {"nowhere"});
    auto out = captureStdout();
    const ProgramEnded ended = expectProgramEnd([&] { emitter->Burst(broken, 0, 0, 0); });
    EXPECT_EQ(out.text(),
              "Asked for a particle that could not be found: nowhere\n");
    EXPECT_EQ(ended.code, 1);
}

// A chain of `levels` collections, each holding the next, with a plain effect at the bottom.
PfxInfoRef nestedCollections(int levels) {
    define("leaf");
    std::string inner = "leaf";
    for (int level = levels; level >= 1; --level) {
        const std::string name = "level " + std::to_string(level);
        defineCollection(name, {inner});
        inner = name;
    }
    return PfxInfo::Find(inner);
}

TEST_F(ParticleEmitterTest, CollectionsNestSixteenDeepAndNoDeeper) {
    emitter->Burst(nestedCollections(16), 0, 0, 0);
    EXPECT_EQ(namesOf(*emitter), std::vector<std::string>{"leaf"});

    pfxInfos.reset();
    emitter->particles.clear();
    auto err = captureStderr();
    emitter->Burst(nestedCollections(17), 0, 0, 0);
    EXPECT_NE(err.text().find("cut off"), std::string::npos);
    EXPECT_TRUE(emitter->particles.empty());
}

TEST_F(ParticleEmitterTest, ACollectionThatNamesItselfStops) {
    const PfxInfoRef loop = defineCollection("loop", {"loop", "leaf"});
    define("leaf");
    auto quiet = captureStderr();
    emitter->Burst(loop, 0, 0, 0);
    quiet.drop();
    // One leaf from each of the sixteen collection levels that are burst.
    EXPECT_EQ(emitter->particles.size(), 16u);
}

// Particle::Create draws in a fixed order; the scripted r values below are chosen so
// that every one of the 14 draws lands on a distinct, recognisable value.
TEST_F(ParticleEmitterTest, CreateDrawsItsFourteenValuesInOrder) {
    const PfxInfoRef info = define("ordered", [](PfxInfo& i) {
        i.spawnDeviation = {0, 9};
        i.spawnAngle = {0, 99};
        i.speed = {100, 199};
        i.acceleration = {0, 9};
        i.burstChance = 0.5f;
        i.initialRotation = {0, 9};
        i.rotationSpeed = {0, 99};
        i.rotationalAcceleration = {0, 9};
        i.lifetime = {0.0f, 4.0f};
        i.initialAlpha = {0.0f, 1.0f};
        i.finalAlpha = {0.0f, 1.0f};
        i.initialScale = {0.0f, 8.0f};
        i.finalScale = {0.0f, 8.0f};
    });
    scriptRandomDraws({0.15, 0.25, 0.0, 0.505, 0.35, 0.75, 0.45, 0.605, 0.75, 0.5, 0.25, 0.75, 0.5, 0.25});
    const Particle p = Particle::Create(info, 100, 200, 0);

    EXPECT_EQ(p.x, 101);  // deviation x: 0 + trunc(0.15 * 10)
    EXPECT_EQ(p.y, 202);  // deviation y
    // spawn angle 0, speed 150, acceleration 3: straight along +x
    EXPECT_EQ(p.velocityX, 150);
    EXPECT_EQ(p.velocityY, 0);
    EXPECT_EQ(p.accelerationX, 3);
    EXPECT_EQ(p.burst, 0);  // 0.75 > 0.5
    EXPECT_EQ(p.rotation, 4);
    EXPECT_EQ(p.rotationSpeed, 60);
    EXPECT_EQ(p.rotationAcceleration, 7);
    EXPECT_EQ(p.life, 2);
    EXPECT_EQ(p.alpha, 0.25f);
    EXPECT_EQ(p.alphaRate, 0.25f);  // to a final alpha of 0.75 over 2 seconds
    EXPECT_EQ(p.scale, 4);
    EXPECT_EQ(p.scaleRate, -1);  // to a final scale of 2
    EXPECT_EQ(p.definition, info);
}

TEST_F(ParticleEmitterTest, TheBurstFlagIsSetWhenTheDrawIsNotAboveTheChance) {
    const struct {
        float chance;
        double draw;
        int flag;
    } cases[] = {{1.0f, 0.999, 1}, {0.25f, 0.25, 1}, {0.25f, 0.26, 0}, {0.0f, 0.0, 1}, {0.0f, 0.001, 0}};
    for (const auto& c : cases) {
        const PfxInfoRef info = define("chancy", [&](PfxInfo& i) { i.burstChance = c.chance; });
        scriptRandomDraws({0, 0, 0, 0, 0, c.draw});
        EXPECT_EQ(Particle::Create(info, 0, 0, 0).burst, c.flag) << c.chance << " " << c.draw;
        resetRandom();
    }
}

TEST_F(ParticleEmitterTest, SpawnDeviationOnlyAddsToTheBurstPoint) {
    const PfxInfoRef info = define("spread", [](PfxInfo& i) {
        i.spawnDeviation = {0, 10};
        i.burstCount = {500, 500};
    });
    emitter->Burst(info, 50, 60, 0);
    for (const Particle& p : emitter->particles) {
        EXPECT_GE(p.x, 50);
        EXPECT_LE(p.x, 60);
        EXPECT_GE(p.y, 60);
        EXPECT_LE(p.y, 70);
    }
}

TEST_F(ParticleEmitterTest, AlignedParticlesTurnToTheirDirectionOfMotion) {
    const PfxInfoRef info = define("aligned", [](PfxInfo& i) {
        i.alignToVelocity = true;
        i.speed = {20, 20};
        i.spawnAngle = {45, 45};
        i.initialRotation = {10, 10};
    });
    emitter->Burst(info, 0, 0, 45);  // moving straight down the screen
    EXPECT_NEAR(emitter->particles.front().rotation, 45 + 10 + 90, 1e-4);
}

// A particle starting still at (0, 0), moving at speed along +x.
PfxInfoRef mover(const std::function<void(PfxInfo&)>& adjust) {
    return define("mover", [&](PfxInfo& i) {
        i.speed = {100, 100};
        adjust(i);
    });
}

TEST_F(ParticleEmitterTest, MotionFollowsAccelerationGravityDragAndWind) {
    const struct {
        const char* what;
        std::function<void(PfxInfo&)> adjust;
        float seconds;
        float velocityX, velocityY, x, y;
    } cases[] = {
        {"plain", [](PfxInfo&) {}, 0.5f, 100, 0, 50, 0},
        {"acceleration",
         [](PfxInfo& i) {
             i.acceleration = {20, 20};
         },
         0.5f, 110, 0, 55, 0},
        {"gravity",
         [](PfxInfo& i) {
             i.gravity = {-40, 8};
         },
         0.5f, 80, 4, 40, 2},
        {"wind",
         [](PfxInfo& i) {
             i.wind = {6, -10};
         },
         0.5f, 100, 0, 53, -5},
        {"drag stops", [](PfxInfo& i) { i.drag = 4; }, 0.25f, 0, 0, 0, 0},
        {"drag reverses", [](PfxInfo& i) { i.drag = 4; }, 0.5f, -100, 0, -50, 0},
        {"drag halves", [](PfxInfo& i) { i.drag = 1; }, 0.5f, 50, 0, 25, 0},
        {"paused",
         [](PfxInfo& i) {
             i.gravity = {5, 5};
         },
         0.0f, 100, 0, 0, 0},
    };
    for (const auto& c : cases) {
        emitter->particles.clear();
        emitter->Burst(mover(c.adjust), 0, 0, 0);
        emitter->Update(c.seconds);
        const Particle& p = emitter->particles.front();
        EXPECT_EQ(p.velocityX, c.velocityX) << c.what;
        EXPECT_EQ(p.velocityY, c.velocityY) << c.what;
        EXPECT_EQ(p.x, c.x) << c.what;
        EXPECT_EQ(p.y, c.y) << c.what;
    }
}

TEST_F(ParticleEmitterTest, ColourAlphaAndScaleChangeLinearlyOverTheLife) {
    const PfxInfoRef info = define("fade", [](PfxInfo& i) {
        i.lifetime = {2.0f, 2.0f};
        i.initialColour = {0, 200, 100};
        i.finalColour = {200, 0, 100};
        i.initialAlpha = {1.0f, 1.0f};
        i.finalAlpha = {0.0f, 0.0f};
        i.initialScale = {1.0f, 1.0f};
        i.finalScale = {9.0f, 9.0f};
    });
    emitter->Burst(info, 0, 0, 0);
    emitter->Update(0.5f);
    const Particle& p = emitter->particles.front();
    EXPECT_EQ(p.life, 1.5f);
    EXPECT_EQ(p.red, 50);
    EXPECT_EQ(p.green, 150);
    EXPECT_EQ(p.blue, 100);
    EXPECT_EQ(p.alpha, 0.75f);
    EXPECT_EQ(p.scale, 3);
    emitter->Update(1.5f);
    EXPECT_TRUE(emitter->particles.empty()) << "dies exactly when its life runs out";
}

TEST_F(ParticleEmitterTest, RotationSpeedStaysWhole) {
    // At a frame of 1/64 s an acceleration of 30 adds 0.47: nothing away from zero, a
    // whole degree toward it.
    const struct {
        int32_t speed, acceleration, after;
    } cases[] = {{10, 30, 10}, {10, -30, 9}, {-10, -30, -10}, {-10, 30, -9}, {10, 64, 11}, {0, 640, 10}};
    for (const auto& c : cases) {
        emitter->particles.clear();
        emitter->Burst(define("spin",
                              [&](PfxInfo& i) {
                                  i.rotationSpeed = {c.speed, c.speed};
                                  i.rotationalAcceleration = {c.acceleration, c.acceleration};
                              }),
                       0, 0, 0);
        emitter->Update(1.0f / 64);
        const Particle& p = emitter->particles.front();
        EXPECT_EQ(p.rotationSpeed, c.after) << c.speed << " + " << c.acceleration;
        EXPECT_EQ(p.rotation, c.after / 64.0f);
    }
}

TEST_F(ParticleEmitterTest, APausedUpdateOnlyRemovesTheDead) {
    define("spent", [](PfxInfo& i) { i.lifetime = {0.0f, 0.0f}; });
    const PfxInfoRef live = mover([](PfxInfo& i) { i.gravity = {3, 3}; });
    emitter->Burst(PfxInfo::Find("spent"), 0, 0, 0);
    emitter->Burst(live, 7, 8, 0);
    const Particle before = emitter->particles.back();
    emitter->Update(0.0f);
    ASSERT_EQ(namesOf(*emitter), std::vector<std::string>{"mover"});
    const Particle& after = emitter->particles.front();
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.velocityX, before.velocityX);
    EXPECT_EQ(after.life, before.life);
}

// "first" dies in the first update and bursts "second" (already dead) at its truncated
// position; "second" bursts "third" when it is removed in turn.
class BurstChainTest : public ParticleEmitterTest {
protected:
    BurstChainTest() {
        define("first", [](PfxInfo& i) {
            i.lifetime = {0.25f, 0.25f};
            i.speed = {-7, -7};  // ends at (-1.75, 0), bursting at (-1, 0)
            i.burstChance = 1.0f;
            i.burstEffect = "second";
        });
        define("second", [](PfxInfo& i) {
            i.lifetime = {0.0f, 0.0f};
            i.spawnAngle = {30, 30};
            i.speed = {10, 10};
            i.burstChance = 1.0f;
            i.burstEffect = "third";
        });
        define("third");
        define("anchor");
    }
};

TEST_F(BurstChainTest, TheRemovalPassReachesWhatADyingParticleBursts) {
    emitter->Burst(PfxInfo::Find("first"), 0, 0, 0);
    emitter->Burst(PfxInfo::Find("anchor"), 0, 0, 0);
    emitter->Update(0.25f);
    EXPECT_EQ(namesOf(*emitter), (std::vector<std::string>{"anchor", "third"}));
    const Particle& third = emitter->particles.back();
    EXPECT_EQ(third.x, -1);
    EXPECT_EQ(third.y, 0);
    EXPECT_EQ(third.life, 10) << "burst after this update's motion";
}

TEST_F(BurstChainTest, TheLastParticleDyingEndsThePass) {
    emitter->Burst(PfxInfo::Find("first"), 0, 0, 0);
    emitter->Update(0.25f);
    EXPECT_EQ(namesOf(*emitter), std::vector<std::string>{"second"}) << "not reached in this pass";
    emitter->Update(0.0f);
    EXPECT_EQ(namesOf(*emitter), std::vector<std::string>{"third"});
}

TEST_F(BurstChainTest, BurstAngleIsZero) {
    emitter->Burst(PfxInfo::Find("first"), 0, 0, 0);
    emitter->Update(0.25f);
    // "second" moves at its spawn angle of 30 relative to the burst angle of 0.
    const Particle& second = emitter->particles.front();
    EXPECT_NEAR(std::atan2(second.velocityY, second.velocityX) * 180 / 3.14159265358979, 30, 1e-4);
}

// Survivors close the gaps the dead leave, in their order, each aged once.
TEST_F(ParticleEmitterTest, SurvivorsKeepTheirOrderAndAgeOnceAsTheDeadGo) {
    const PfxInfoRef brief = define("brief", [](PfxInfo& i) { i.lifetime = {0.1f, 0.1f}; });
    for (const char* name : {"brief", "one", "brief", "brief", "two", "three", "brief"}) {
        emitter->Burst(name == std::string("brief") ? brief : define(name), 0, 0, 0);
    }
    emitter->Update(0.25f);
    EXPECT_EQ(namesOf(*emitter), (std::vector<std::string>{"one", "two", "three"}));
    for (const Particle& p : emitter->particles) EXPECT_EQ(p.life, 9.75f) << p.definition->name;
}

// A definition whose particles live `lifetime` seconds and then set off `effect`.
PfxInfoRef fuse(const std::string& name, float lifetime, int32_t count, const std::string& effect) {
    return define(name, [&](PfxInfo& i) {
        i.lifetime = {lifetime, lifetime};
        i.burstCount = {count, count};
        i.burstChance = 1.0f;
        i.burstEffect = effect;
    });
}

TEST_F(ParticleEmitterTest, AnEndlessBurstChainIsCutOff) {
    // Every dying echo makes two more that are already dead: without a limit the pass
    // would never end.
    const PfxInfoRef echo = fuse("echo", 0.0f, 2, "echo");
    emitter->Burst(echo, 0, 0, 0);
    auto err = captureStderr();
    emitter->Update(0.25f);
    const std::string warning = err.text();
    EXPECT_NE(warning.find("\"echo\" cut off"), std::string::npos) << warning;
    EXPECT_TRUE(emitter->particles.empty());

    // The next frame starts with a fresh allowance.
    emitter->Update(0.25f);
    emitter->Burst(echo, 0, 0, 0);
    EXPECT_EQ(emitter->particles.size(), 2u);
}

// A definition whose burst count would make particles until memory runs out.
PfxInfoRef hostile(const std::string& name) {
    return define(name, [](PfxInfo& i) { i.burstCount = {2'000'000'000, 2'000'000'000}; });
}

std::vector<std::string> hostiles(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(hostile(prefix + std::to_string(i))->name);
    return names;
}

// However often one effect is burst between two updates, it makes its share and no more.
TEST_F(ParticleEmitterTest, AHugeBurstCountIsCutOffAtTheEffectsShareOfAFrame) {
    const PfxInfoRef flood = hostile("flood");
    auto err = captureStderr();
    for (int burst = 0; burst < 3; ++burst) emitter->Burst(flood, 0, 0, 0);
    EXPECT_EQ(err.text(), "Particle effect \"flood\" cut off: more than 500 particles of it in one frame"
                          " (said once per effect)\n");
    EXPECT_EQ(emitter->particles.size(), size_t(ParticleEmitter::effectParticlesPerFrame));
    emitter->Update(0.25f);
    emitter->Burst(flood, 0, 0, 0);
    EXPECT_EQ(emitter->particles.size(), size_t(2 * ParticleEmitter::effectParticlesPerFrame));
}

TEST_F(ParticleEmitterTest, AChainOfManyEffectsIsCutOffAtTheChainLimit) {
    defineCollection("floods", hostiles("flood", 6));
    emitter->Burst(fuse("fuse", 0.0f, 1, "floods"), 0, 0, 0);
    auto err = captureStderr();
    emitter->Update(0.25f);
    const std::string warnings = err.text();
    EXPECT_NE(warnings.find("\"flood4\" cut off: more than 2000 particles in one chain"), std::string::npos)
        << warnings;
    EXPECT_EQ(emitter->particles.size(), size_t(ParticleEmitter::chainBudget.particles));
}

// Each chain is counted on its own: many unrelated particles dying in one update all
// burst, though together they make more bursts than one chain may.
TEST_F(ParticleEmitterTest, EveryDyingParticleOfAnUpdateStartsItsOwnChain) {
    for (const char* kind : {"a", "b", "c"}) {
        define(std::string("ember_") + kind);
        const PfxInfoRef spark = fuse(std::string("spark_") + kind, 0.1f, 1, std::string("ember_") + kind);
        for (int i = 0; i < 400; ++i) emitter->Burst(spark, 0, 0, 0);
    }
    emitter->Update(0.25f);
    EXPECT_EQ(emitter->particles.size(), 1200u);
    EXPECT_EQ(namesOf(*emitter).back(), "ember_c");
}

// Chains that each stay within their own limits still cannot flood the emitter: every
// dying fuse here sets off an effect of its own that asks for billions.
TEST_F(ParticleEmitterTest, OneUpdateMakesAtMost20000AndAnEmitterHolds50000) {
    const std::vector<std::string> floods = hostiles("flood", 100);
    for (size_t i = 0; i < 60; ++i) emitter->Burst(fuse("fuse" + std::to_string(i), 0.1f, 1, floods[i]), 0, 0, 0);
    auto err = captureStderr();
    emitter->Update(0.25f);
    EXPECT_NE(err.text().find("cut off: the update's 20000 particles are used up"), std::string::npos);
    EXPECT_EQ(emitter->particles.size(), size_t(ParticleEmitter::updateBudget.particles));

    // Effects each within their share of a frame fill what room is left.
    auto full = captureStderr();
    for (int i = 0; i < 100; ++i)
        emitter->Burst(define("burst" + std::to_string(i), [](PfxInfo& info) { info.burstCount = {500, 500}; }), 0,
                       0, 0);
    const std::string fullText = full.text();
    EXPECT_NE(fullText.find("cut off: the emitter's 50000 particles are used up"), std::string::npos) << fullText;
    EXPECT_EQ(emitter->particles.size(), ParticleEmitter::maxParticles);
}

size_t countOf(const ParticleEmitter& emitter, const std::string& name) {
    const std::vector<std::string> names = namesOf(emitter);
    return size_t(std::count(names.begin(), names.end(), name));
}

// An effect whose particles outlive any test, 100 a burst.
PfxInfoRef lasting(const std::string& name) {
    return define(name, [](PfxInfo& i) {
        i.lifetime = {1000.0f, 1000.0f};
        i.burstCount = {100, 100};
    });
}

// Puts `count` particles of the effect at x behind the others, as bursts over many frames
// would; the next update counts them.
void hold(ParticleEmitter& emitter, const PfxInfoRef& effect, size_t count, int x = 0) {
    emitter.particles.insert(emitter.particles.end(), count, Particle::Create(effect, x, 0, 0));
}

size_t countAt(const ParticleEmitter& emitter, const std::string& name, float x) {
    return size_t(std::count_if(emitter.particles.begin(), emitter.particles.end(), [&](const Particle& p) {
        return p.definition->name == name && p.x == x;
    }));
}

std::string shareUsedUp(const std::string& name) {
    return "Particle effect \"" + name + "\" cut off: its share of the emitter's particles is used up"
           " (said once per effect)\n";
}

// Each update sets one water level from the effects' live counts: those holding less
// keep every particle, the others are cut to it (the newest of them stay), and every
// effect may grow up to it. While all fit within the near-full mark, the level is the
// largest count plus the room left.
TEST_F(ParticleEmitterTest, AnUpdateCutsTheLargestEffectsToTheWaterLevelAndLeavesEachRoomUpToIt) {
    const struct {
        std::vector<size_t> held, kept;
        size_t level;
    } cases[] = {
        {{30'000, 8'000, 1'000, 2'000}, {29'000, 8'000, 1'000, 2'000}, 29'000},
        {{20'000, 1'000, 20'000}, {19'500, 1'000, 19'500}, 19'500},
        {{15'000, 15'000, 15'000}, {13'333, 13'333, 13'333}, 13'333},
        {{40'000, 1}, {39'999, 1}, 39'999},
        {{25'000, 15'000}, {25'000, 15'000}, 25'000},  // at the mark itself nothing is cut
        {{30'000, 2'000, 7'950}, {30'000, 2'000, 7'950}, 30'050},
        {{}, {}, ParticleEmitter::nearFull},
    };
    const PfxInfoRef bystander = lasting("bystander");  // holds nothing: its room is the level
    for (const auto& c : cases) {
        const std::string label = ::testing::PrintToString(c.held);
        ParticleEmitter fresh;
        std::vector<PfxInfoRef> effects;
        for (size_t i = 0; i < c.held.size(); ++i) effects.push_back(lasting("effect" + std::to_string(i)));
        for (const int x : {1, 2})  // the older half of each, then the newer
            for (size_t i = 0; i < c.held.size(); ++i) hold(fresh, effects[i], (c.held[i] + size_t(x == 2)) / 2, x);
        auto err = captureStderr();
        fresh.Update(0.0f);
        std::string expected;
        for (size_t i = 0; i < c.held.size(); ++i) {
            const std::string& name = effects[i]->name;
            const size_t newer = (c.held[i] + 1) / 2;
            EXPECT_EQ(countOf(fresh, name), c.kept[i]) << label << " " << name;
            EXPECT_EQ(countAt(fresh, name, 2), std::min(newer, c.kept[i])) << label << " " << name;
            EXPECT_EQ(fresh.roomFor(*effects[i]), c.level - c.kept[i]) << label << " " << name;
            if (c.kept[i] < c.held[i]) expected += shareUsedUp(name);
        }
        EXPECT_EQ(fresh.roomFor(*bystander), c.level) << label;
        EXPECT_EQ(err.text(), expected) << label;
    }
}

// Up to the mark any effect grows; past it only one holding less than the level.
TEST_F(ParticleEmitterTest, PastTheNearFullMarkOnlyAnEffectUnderTheLevelGrows) {
    const PfxInfoRef big = lasting("big");
    const PfxInfoRef small = lasting("small");
    hold(*emitter, big, 30'000);
    hold(*emitter, small, ParticleEmitter::nearFull - 30'000 - 50);
    emitter->Update(0.0f);
    auto err = captureStderr();
    const struct {
        PfxInfoRef effect;
        size_t made;
    } bursts[] = {
        {big, 50},  // the room left below the mark
        {big, 0},
        {small, 100},  // far below the level of 30,050
        {lasting("newcomer"), 100},
        {big, 0},
    };
    for (const auto& burst : bursts) {
        const size_t before = emitter->particles.size();
        emitter->Burst(burst.effect, 0, 0, 0);
        EXPECT_EQ(emitter->particles.size() - before, burst.made) << burst.effect->name;
    }
    EXPECT_EQ(err.text(), shareUsedUp("big"));
}

// Once an update has cut the largest effects, any effect below the level they were cut
// to may grow to it, though it holds more than an even share of the mark.
TEST_F(ParticleEmitterTest, AfterACutTheOthersGrowUpToTheLevelOfTheCut) {
    const PfxInfoRef big = lasting("big");
    const PfxInfoRef middle = lasting("middle");
    hold(*emitter, big, 26'000);
    hold(*emitter, middle, 12'000);  // above 10,000, an even share of four
    hold(*emitter, lasting("a"), 1'500);
    hold(*emitter, lasting("b"), 1'500);
    auto err = captureStderr();
    emitter->Update(0.0f);
    ASSERT_EQ(countOf(*emitter, "big"), 25'000u);
    emitter->Burst(middle, 0, 0, 0);
    EXPECT_EQ(countOf(*emitter, "middle"), 12'100u);
    EXPECT_EQ(err.text(), shareUsedUp("big"));
}

// An effect's particles, `count` a burst, each living `lifetime` seconds.
PfxInfoRef effect(const std::string& name, float lifetime, int32_t count) {
    return define(name, [&](PfxInfo& i) {
        i.lifetime = {lifetime, lifetime};
        i.burstCount = {count, count};
    });
}

// Effects that hold no particle, whether they burst none or all theirs have died, take
// no part in the share: an effect holding far more than the mark shared among every
// effect ever burst still grows past the mark while it holds less than the level.
TEST_F(ParticleEmitterTest, EffectsHoldingNoParticleTakeNoShare) {
    const PfxInfoRef flood = effect("flood", 1000.0f, 500);
    const PfxInfoRef smoke = lasting("smoke");
    hold(*emitter, flood, 36'500);
    hold(*emitter, smoke, 3'000);
    for (int i = 0; i < 1000; ++i) emitter->Burst(effect("spent" + std::to_string(i), 0.0f, 1), 0, 0, 0);
    emitter->Update(0.0f);
    ASSERT_EQ(emitter->particles.size(), 39'500u);
    EXPECT_EQ(emitter->roomFor(*smoke), 34'000u) << "the level is the largest count plus the room left";

    auto err = captureStderr();
    emitter->Burst(flood, 0, 0, 0);  // up to the mark
    for (int i = 0; i < 1000; ++i) emitter->Burst(effect("empty" + std::to_string(i), 1.0f, 0), 0, 0, 0);
    emitter->Burst(smoke, 0, 0, 0);
    EXPECT_EQ(countOf(*emitter, "smoke"), 3'100u);
    emitter->Update(0.0f);
    EXPECT_EQ(countOf(*emitter, "smoke"), 3'100u);
    EXPECT_EQ(countOf(*emitter, "flood"), 36'900u);
    EXPECT_EQ(err.text(), shareUsedUp("flood"));
}

// The effects of a battle beside which hostile ones flood the emitter: a spark and thirty
// embers hold little; the smoke holds more than an even share of the near-full mark
// among all the effects alive (as a large smoke puff does in a real battle), yet less
// than the level beside four floods.
std::vector<PfxInfoRef> battleEffects() {
    std::vector<PfxInfoRef> effects{effect("spark", 0.25f, 10), effect("smoke", 1.0f, 40)};
    for (int i = 0; i < 30; ++i) effects.push_back(effect("ember" + std::to_string(i), 0.5f, 2));
    return effects;
}

using Counts = std::map<std::string, size_t>;

// The particles of each effect that outlive a frame of the given length. A burst's
// particles lie side by side, so a run of one effect is counted at once.
Counts outliving(const ParticleEmitter& emitter, float frameSeconds) {
    std::map<const PfxInfo*, size_t> byEffect;
    const PfxInfo* effect = nullptr;
    size_t* count = nullptr;
    for (const Particle& p : emitter.particles) {
        if (static_cast<float>(p.life - double{frameSeconds}) <= 0) continue;
        if (p.definition.get() != effect) {
            effect = p.definition.get();
            count = &byEffect[effect];
        }
        ++*count;
    }
    Counts counts;
    for (const auto& [each, outlived] : byEffect) counts[each->name] = outlived;
    return counts;
}

// A battle's frames: the floods that have arrived burst, then the battle's own effects,
// then the emitter updates.
class FloodedBattle {
public:
    FloodedBattle(std::vector<PfxInfoRef> floods, int framesBetweenFloods)
        : floods_(std::move(floods)), framesBetweenFloods_(framesBetweenFloods) {}

    // Plays the frames, checking the rule on the way: a burst of an effect with room for
    // it is made whole unless the emitter's own limit stops it, and each update leaves
    // every effect what outlives the frame, up to the water level it sets. Gives what each
    // of the battle's effects holds after each frame.
    std::map<std::string, std::vector<size_t>> play(const std::vector<PfxInfoRef>& effects, int frames) {
        const PfxInfoRef bystander = define("bystander");  // never burst: its room is the level
        std::map<std::string, std::vector<size_t>> held;
        for (int frame = 0; frame < frames; ++frame) {
            for (size_t i = 0; i < floods_.size() && int(i) * framesBetweenFloods_ <= frame; ++i)
                emitter_.Burst(floods_[i], 0, 0, 0);
            burstAll(effects, frame);
            const Counts outlived = outliving(emitter_, frameSeconds);
            emitter_.Update(frameSeconds);
            const size_t level = emitter_.roomFor(*bystander);
            Counts expected;
            for (const auto& [name, count] : outlived) expected[name] = std::min(count, level);
            const Counts kept = outliving(emitter_, 0.0f);
            EXPECT_EQ(kept, expected) << "frame " << frame;
            for (const PfxInfoRef& effect : effects) held[effect->name].push_back(expected[effect->name]);
            most = std::max(most, emitter_.particles.size());
        }
        return held;
    }

    size_t most = 0;     // the most particles an update left
    std::vector<int> fullFrames;  // those in which the emitter's own limit stopped a battle effect

private:
    static constexpr float frameSeconds = 1.0f / 60;

    void burstAll(const std::vector<PfxInfoRef>& effects, int frame) {
        bool full = false;
        for (const PfxInfoRef& effect : effects) {
            const size_t asked = size_t(effect->burstCount.min);
            const size_t room = emitter_.roomFor(*effect);
            const size_t before = emitter_.particles.size();
            emitter_.Burst(effect, 0, 0, 0);
            if (before + asked > ParticleEmitter::maxParticles) {
                full = true;
            } else if (room >= asked) {
                EXPECT_EQ(emitter_.particles.size() - before, asked) << effect->name << " in frame " << frame;
            }
        }
        if (full) fullFrames.push_back(frame);
    }

    ParticleEmitter emitter_;
    std::vector<PfxInfoRef> floods_;
    int framesBetweenFloods_;
};

// The cut-off lines that name no flood.
std::string othersCutOff(const std::string& lines) {
    std::istringstream in(lines);
    std::string others;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("Particle effect \"flood", 0) != 0) others += line + "\n";
    return others;
}

// Hostile effects asking for billions every frame, whatever their particles' lifetime:
// no update leaves more than the near-full mark alive, an effect holding no more than
// the water level keeps every particle it would keep alone, and one above it is cut to
// the level; also when forty floods join one after another, each finding the room taken
// by the earlier ones. A hundred floods starting together meet the emitter's own limit
// in their first frame, and at 0.5 s again when those first particles die together: what
// it stops there is missing for its life, a second at most, and no more.
TEST_F(ParticleEmitterTest, HostileEffectsOfAnyLifetimeLeaveAnEffectBelowTheLevelAllItsParticles) {
    const struct {
        float lifetime;
        int floods;
        int framesBetweenFloods;
        bool smokeBelowLevel;
        std::vector<int> fullFrames;
    } cases[] = {
        {0.5f, 4, 0, true, {}},       {3.0f, 4, 0, true, {}},      {20.0f, 4, 0, true, {}},
        {1000.0f, 4, 0, true, {}},    {1000.0f, 40, 1, false, {}}, {0.5f, 100, 0, false, {0, 30}},
        {3.0f, 100, 0, false, {0}},   {20.0f, 100, 0, false, {0}}, {1000.0f, 100, 0, false, {0}},
    };
    constexpr int secondOfFrames = 60;
    constexpr int frames = 200;  // the mark is reached by the 20th; the 3 s lives end from the 180th
    const std::vector<PfxInfoRef> effects = battleEffects();
    const auto alone = FloodedBattle({}, 0).play(effects, frames);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.floods) + " floods living " + std::to_string(c.lifetime) + " s");
        std::vector<PfxInfoRef> floods;
        for (int i = 0; i < c.floods; ++i)
            floods.push_back(effect("flood" + std::to_string(i), c.lifetime, 2'000'000'000));
        FloodedBattle battle(floods, c.framesBetweenFloods);
        auto err = captureStderr();
        const auto held = battle.play(effects, frames);
        EXPECT_LE(battle.most, ParticleEmitter::nearFull);
        EXPECT_GT(battle.most, ParticleEmitter::nearFull - size_t(c.floods)) << "full but for rounding";
        EXPECT_EQ(battle.fullFrames, c.fullFrames);
        const size_t unstopped = c.fullFrames.empty() ? 0 : size_t(c.fullFrames.back() + secondOfFrames);
        for (const auto& [name, series] : held) {
            if (name != "smoke" || c.smokeBelowLevel) {
                const std::vector<size_t>& single = alone.at(name);
                EXPECT_TRUE(std::equal(series.begin() + long(unstopped), series.end(),
                                       single.begin() + long(unstopped)))
                    << name << " from frame " << unstopped << "\n"
                    << ::testing::PrintToString(series) << "\n"
                    << ::testing::PrintToString(single);
            }
        }
        if (c.smokeBelowLevel) {
            EXPECT_EQ(othersCutOff(err.text()), "");
        } else {
            EXPECT_LT(held.at("smoke").back(), alone.at("smoke").back());
        }
    }
}

// The share is of the particles alive now: it frees as they die or leave the list.
TEST_F(ParticleEmitterTest, AnEffectsShareFreesAsItsParticlesGo) {
    const struct {
        const char* name;
        std::function<void(ParticleEmitter&)> then;
        size_t madeAfter;
    } cases[] = {
        {"nothing changes", [](ParticleEmitter&) {}, 0},
        {"they die of age", [](ParticleEmitter& e) { e.Update(150.0f); }, 500},
        {"they die and the other effect takes their room",
         [](ParticleEmitter& e) {
             e.Update(150.0f);
             hold(e, PfxInfo::Find("haze"), 20'000);
             e.Update(0.0f);
         },
         500},
        {"most leave the list", [](ParticleEmitter& e) { e.particles.resize(1000); e.Update(0.0f); }, 500},
        {"the list is emptied", [](ParticleEmitter& e) { e.particles.clear(); e.Update(0.0f); }, 500},
    };
    for (const auto& c : cases) {
        auto quiet = captureStderr();
        const PfxInfoRef haze = lasting("haze");
        const PfxInfoRef glow = define("glow", [](PfxInfo& i) {
            i.burstCount = {500, 500};
            i.lifetime = {100.0f, 100.0f};
        });
        ParticleEmitter fresh;
        hold(fresh, haze, 20'000);
        hold(fresh, glow, 20'000);  // an even share of the mark
        fresh.Update(0.0f);
        c.then(fresh);
        const size_t before = fresh.particles.size();
        fresh.Burst(glow, 0, 0, 0);
        EXPECT_EQ(fresh.particles.size() - before, c.madeAfter) << c.name;
    }
}

// What the list's last particle bursts as it dies ends the walk unwalked, yet counts.
TEST_F(ParticleEmitterTest, WhatTheLastDyingParticleBurstsCountsTowardTheShare) {
    const PfxInfoRef glow = define("glow", [](PfxInfo& i) {
        i.burstCount = {400, 400};
        i.lifetime = {200.0f, 200.0f};
    });
    hold(*emitter, lasting("haze"), 20'000);
    hold(*emitter, glow, 19'600);
    emitter->Update(0.0f);
    emitter->Burst(fuse("fuse", 0.0f, 1, "glow"), 0, 0, 0);
    auto quiet = captureStderr();
    emitter->Update(0.25f);
    ASSERT_EQ(emitter->particles.back().definition, glow);
    emitter->Burst(glow, 0, 0, 0);
    EXPECT_EQ(countOf(*emitter, "glow"), 20'000u);
}

// A hostile effect meets its limit at every use; a mission hears of it once.
TEST_F(ParticleEmitterTest, EachCutOffEffectIsNamedOncePerEmitter) {
    const PfxInfoRef flood = hostile("flood");
    const PfxInfoRef deluge = hostile("deluge");
    auto err = captureStderr();
    for (int frame = 0; frame < 5; ++frame) {
        emitter->Burst(flood, 0, 0, 0);
        emitter->Burst(flood, 0, 0, 0);
        emitter->Burst(deluge, 0, 0, 0);
        emitter->Update(1.0f / 60);
    }
    ParticleEmitter::Create()->Burst(flood, 0, 0, 0);
    const std::string warnings = err.text();
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 3) << warnings;
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '"'), 6) << warnings;
    EXPECT_NE(warnings.find("\"deluge\""), std::string::npos) << warnings;
}

TEST_F(ParticleEmitterTest, ABurstEffectThatDoesNotExistEndsTheProgram) {
    emitter->Burst(define("orphan",
                          [](PfxInfo& i) {
                              i.lifetime = {0.0f, 0.0f};
                              i.burstChance = 1.0f;
                              i.burstEffect = "missing";
                          }),
                   0, 0, 0);
    auto out = captureStdout();
    EXPECT_EQ(expectProgramEnd([&] { emitter->Update(0.25f); }).code, 1);
    EXPECT_EQ(out.text(),
              "Asked for a particle that could not be found: missing\n");
}

TEST_F(ParticleEmitterTest, EmitSpawnsOncePerSpawnWait) {
    const PfxInfoRef info = define("stream", [](PfxInfo& i) { i.spawnWait = {0.25f, 0.25f}; });
    for (int frame = 0; frame < 8; ++frame) {
        emitter->Emit(info, 0, 0, 0);
        emitter->Update(0.125f);
    }
    EXPECT_EQ(emitter->particles.size(), 4u);
}

TEST_F(ParticleEmitterTest, EmitWithoutAWaitSpawnsOncePerCall) {
    const PfxInfoRef info = define("gush");
    const PfxInfoRef both = defineCollection("both", {"gush", "gush"});
    emitter->Emit(info, 0, 0, 0);
    EXPECT_EQ(emitter->particles.size(), 1u);
    emitter->Emit(both, 0, 0, 0);
    EXPECT_EQ(emitter->particles.size(), 3u);
}

// Drawing, on an 800 x 600 display.
class ParticleDrawTest : public ParticleEmitterTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(openDisplay(800, 600, 0, 60));
        clearDisplay();
    }

    // One particle of its own look, placed by hand.
    Particle& place(const PfxInfoRef& info, float x, float y, float scale, int red, int green, int blue,
                    float alpha = 1) {
        Particle particle;
        particle.definition = info;
        particle.life = 1;
        particle.x = x;
        particle.y = y;
        particle.scale = scale;
        particle.red = static_cast<float>(red);
        particle.green = static_cast<float>(green);
        particle.blue = static_cast<float>(blue);
        particle.alpha = alpha;
        emitter->particles.push_back(particle);
        return emitter->particles.back();
    }
    static uint32_t rgbAt(int x, int y) { return readDisplayPixels(x, y, 1, 1).pixels.at(0) & 0xFFFFFFu; }
};

uint32_t rgb(uint32_t red, uint32_t green, uint32_t blue) { return red | green << 8 | blue << 16; }

TEST_F(ParticleDrawTest, OnlyParticlesNearTheScreenAreDrawn) {
    // 128 times the scale before the left and top edges, 64 times beyond the right and bottom.
    const struct {
        float x, y, scale;
        int offsetX, offsetY;
        bool drawn;
    } cases[] = {
        {-100, 300, 1, 0, 0, true},  {-130, 300, 1, 0, 0, false}, {860, 300, 1, 0, 0, true},
        {870, 300, 1, 0, 0, false},  {400, -100, 1, 0, 0, true},  {400, -130, 1, 0, 0, false},
        {400, 660, 1, 0, 0, true},   {400, 670, 1, 0, 0, false},  {-250, 300, 2, 0, 0, true},
        {-260, 300, 2, 0, 0, false}, {30, 300, 1, -130, 0, true}, {30, 300, 1, -160, 0, false},
    };
    const PfxInfoRef info = define("dot", [](PfxInfo& i) { i.displayType = PfxInfo::pointDisplay; });
    for (const auto& c : cases) {
        emitter->particles.clear();
        place(info, c.x, c.y, c.scale, 200, 0, 0);
        SetColor(1, 1, 1);
        emitter->Draw(c.offsetX, c.offsetY);
        EXPECT_EQ(drawState().red == 200, c.drawn) << c.x << ", " << c.y << " scale " << c.scale;
    }
}

TEST_F(ParticleDrawTest, EachParticleDrawsInItsOwnColourAndBlend) {
    const PfxInfoRef square = define("square", [](PfxInfo& i) { i.blend = 3; });
    const PfxInfoRef light = define("light", [](PfxInfo& i) { i.blend = 4; });
    const PfxInfoRef shade = define("shade", [](PfxInfo& i) { i.blend = 5; });
    const PfxInfoRef unset = define("no blending line", [](PfxInfo& i) { i.blend = 0; });
    const PfxInfoRef oval = define("oval", [](PfxInfo& i) { i.displayType = PfxInfo::ovalDisplay; });
    const PfxInfoRef dot = define("dot", [](PfxInfo& i) { i.displayType = PfxInfo::pointDisplay; });
    const PfxInfoRef nothing = define("nothing drawn", [](PfxInfo& i) { i.displayType = 7; });

    place(square, 100, 100, 20, 200, 0, 0);
    place(light, 100, 100, 20, 0, 100, 0);  // adds to the red square
    place(square, 200, 100, 20, 255, 255, 255);
    place(shade, 200, 100, 20, 128, 64, 255);  // multiplies the white square
    Particle& faded = place(unset, 300, 100, 20, 200, 0, 0, 0.5f);
    faded.red = 200.9f;                                  // colours are truncated
    place(oval, 400, 100, 20, 0, 0, 255).rotation = 45;  // ovals are never turned
    place(dot, 500, 100, 20, 0, 255, 0);
    place(nothing, 600, 100, 20, 255, 255, 255);
    emitter->Draw(0, 0);

    EXPECT_EQ(rgbAt(100, 100), rgb(200, 100, 0));
    EXPECT_EQ(rgbAt(200, 100), rgb(128, 64, 255));
    const uint32_t half = rgbAt(300, 100);
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 100, 1) << "alpha-blended at half over black";
    EXPECT_EQ(rgbAt(400, 100), rgb(0, 0, 255));
    EXPECT_EQ(rgbAt(409, 100), rgb(0, 0, 255)) << "an upright oval reaches its right edge";
    EXPECT_EQ(rgbAt(500, 100), rgb(0, 255, 0));
    EXPECT_EQ(rgbAt(501, 100), 0u) << "a point is one pixel whatever its scale";
    EXPECT_EQ(rgbAt(600, 100), 0u);
    EXPECT_EQ(drawState().rotation, 0);
}

TEST_F(ParticleDrawTest, ImageParticlesAreScaledAroundTheirHandleAndShareOneDrawCall) {
    Pixmap pixels;
    pixels.width = pixels.height = 4;
    pixels.pixels.assign(16, 0xFFFFFFFFu);
    ImageRef image = CreateImage(std::move(pixels));
    MidHandleImage(*image);
    const PfxInfoRef info = define("sprite", [&](PfxInfo& i) {
        i.displayType = PfxInfo::graphicDisplay;
        i.image = image;
        i.blend = 4;
    });
    const PfxInfoRef imageless =
        define("imageless", [](PfxInfo& i) { i.displayType = PfxInfo::graphicDisplay; });
    place(imageless, 50, 50, 5, 255, 255, 255);
    for (int i = 0; i < 1000; ++i) place(info, 100, 100, 5, 0, 0, 1);
    place(info, 300, 300, 5, 255, 0, 0);
    Renderer::instance().flush();
    const long before = drawCallCount();
    emitter->Draw(0, 0);
    Renderer::instance().flush();
    EXPECT_EQ(drawCallCount() - before, 1);
    EXPECT_EQ(drawState().scaleX, 1) << "the scale is set back";

    // 4 pixels at scale 5: 20 pixels across, centred on the particle.
    EXPECT_EQ(rgbAt(300, 300), rgb(255, 0, 0));
    EXPECT_EQ(rgbAt(291, 309), rgb(255, 0, 0));
    EXPECT_EQ(rgbAt(288, 300), 0u);
    EXPECT_EQ(rgbAt(50, 50), 0u) << "no image, nothing drawn";
}

}  // namespace
