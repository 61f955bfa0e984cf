/*
 * Tests how ParticleEmitter::Burst creates particles and how Update removes the dead ones. Burst
 * counts may be given in either order, and a collection expands into its members. A dying particle
 * can burst another effect while Update removes it, and the pass over the list can reach what it
 * bursts. A member or burst effect that cannot be found ends the program with code 1 through Find.
 * Each test uses the fixture's seeded emitter, and define appends every definition to the
 * program-wide list.
 */
#include "assets/particle_emitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "particle_emitter_fixture.h"
#include "support/output_capture.h"
#include "support/program_end.h"

namespace {

// Each case bursts into 200 fresh emitters, so the seeded randomness reaches every count in the
// range; {3, 1} still yields 1, 2 and 3.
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

    // An angle of 90 turns a speed of 10 into velocity (0, 10); x is only compared as near zero
    // because the float cosine of 90 degrees is not exactly 0.
    emitter->Burst(outer, 40, -20, 90);

    // Expansion is depth-first in member order: "a", then inner's "b" and "a".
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
    // The output is captured before the burst so that Find's message is recorded before the
    // program ends.
    const ProgramEnded ended = expectProgramEnd([&] { emitter->Burst(broken, 0, 0, 0); });
    EXPECT_EQ(out.text(),
              "Asked for a particle that could not be found: nowhere\n");
    EXPECT_EQ(ended.code, 1);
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
    // "first" dies at 0.25 s and bursts "second", whose zero lifetime gets it removed in the same
    // pass, so it bursts "third".
    emitter->Update(0.25f);
    EXPECT_EQ(namesOf(*emitter), (std::vector<std::string>{"anchor", "third"}));
    const Particle& third = emitter->particles.back();
    EXPECT_EQ(third.x, -1);
    EXPECT_EQ(third.y, 0);
    // A life of 10 is third's full lifetime, so this update never aged it.
    EXPECT_EQ(third.life, 10) << "burst after this update's motion";
}

TEST_F(BurstChainTest, TheLastParticleDyingEndsThePass) {
    emitter->Burst(PfxInfo::Find("first"), 0, 0, 0);
    emitter->Update(0.25f);
    // "second" is appended after "first", which is the last particle, so the pass ends before
    // reaching it; Update(0.0f) then removes it.
    EXPECT_EQ(namesOf(*emitter), std::vector<std::string>{"second"}) << "not reached in this pass";
    emitter->Update(0.0f);
    EXPECT_EQ(namesOf(*emitter), std::vector<std::string>{"third"});
}

TEST_F(BurstChainTest, BurstAngleIsZero) {
    emitter->Burst(PfxInfo::Find("first"), 0, 0, 0);
    emitter->Update(0.25f);
    // "second" moves at its spawn angle of 30 relative to the burst angle of 0.
    const Particle& second = emitter->particles.front();
    // atan2 gives radians, which are turned into degrees here to compare with the spawn angle of
    // 30.
    EXPECT_NEAR(std::atan2(second.velocityY, second.velocityX) * 180 / 3.14159265358979, 30, 1e-4);
}

// Survivors close the gaps the dead leave, in their order, each aged once.
TEST_F(ParticleEmitterTest, SurvivorsKeepTheirOrderAndAgeOnceAsTheDeadGo) {
    const PfxInfoRef brief = define("brief", [](PfxInfo& i) { i.lifetime = {0.1f, 0.1f}; });
    for (const char* name : {"brief", "one", "brief", "brief", "two", "three", "brief"}) {
        emitter->Burst(name == std::string("brief") ? brief : define(name), 0, 0, 0);
    }
    // Each brief particle lives 0.1 s and dies in this 0.25 s update; the others keep 10 - 0.25 =
    // 9.75.
    emitter->Update(0.25f);
    EXPECT_EQ(namesOf(*emitter), (std::vector<std::string>{"one", "two", "three"}));
    for (const Particle& p : emitter->particles) EXPECT_EQ(p.life, 9.75f) << p.definition->name;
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
    // Removing the orphan looks up "missing", which ends the program with code 1.
    EXPECT_EQ(expectProgramEnd([&] { emitter->Update(0.25f); }).code, 1);
    EXPECT_EQ(out.text(),
              "Asked for a particle that could not be found: missing\n");
}

}  // namespace
