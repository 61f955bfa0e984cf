#include "assets/particle_emitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "particle_emitter_fixture.h"
#include "support/output_capture.h"

namespace {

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

// However often one effect is burst between two updates, it makes its 500 and no more.
TEST_F(ParticleEmitterTest, AHugeBurstCountIsCutOffAt500ParticlesOfTheEffectAFrame) {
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

    // Effects each within their 500 a frame fill what room is left.
    auto full = captureStderr();
    for (int i = 0; i < 100; ++i)
        emitter->Burst(define("burst" + std::to_string(i), [](PfxInfo& info) { info.burstCount = {500, 500}; }), 0,
                       0, 0);
    const std::string fullText = full.text();
    EXPECT_NE(fullText.find("cut off: the emitter's 50000 particles are used up"), std::string::npos) << fullText;
    EXPECT_EQ(emitter->particles.size(), ParticleEmitter::maxParticles);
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

}  // namespace
