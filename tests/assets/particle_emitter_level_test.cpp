#include "assets/particle_emitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "particle_emitter_fixture.h"
#include "support/output_capture.h"

namespace {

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

std::string heldToTheLevel(const std::string& name) {
    return "Particle effect \"" + name + "\" cut off: more particles of it alive than the level allows"
           " (said once per effect)\n";
}

// Live counts, what each effect keeps of them after an update and the level the update
// sets: an effect cut to the level keeps its newest particles, and every effect has room
// up to the level.
TEST_F(ParticleEmitterTest, AnUpdateCutsTheLargestEffectsToTheWaterLevelAndLeavesEachRoomUpToIt) {
    const struct {
        std::vector<size_t> held, kept;
        size_t level;
    } cases[] = {
        {{30'000, 8'000, 1'000, 2'000}, {29'000, 8'000, 1'000, 2'000}, 29'000},
        {{20'000, 1'000, 20'000}, {19'500, 1'000, 19'500}, 19'500},
        {{15'000, 15'000, 15'000}, {13'333, 13'333, 13'333}, 13'333},
        {{40'000, 1}, {39'999, 1}, 39'999},
        {{25'000, 15'000}, {25'000, 15'000}, 25'000},  // filling the room, nothing is cut
        {{30'000, 2'000, 7'950}, {30'000, 2'000, 7'950}, 30'050},
        {{}, {}, ParticleEmitter::sharedRoom},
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
            if (c.kept[i] < c.held[i]) expected += heldToTheLevel(name);
        }
        EXPECT_EQ(fresh.roomFor(*bystander), c.level) << label;
        EXPECT_EQ(err.text(), expected) << label;
    }
}

// Until the room is full any effect grows; then only one holding less than the level.
TEST_F(ParticleEmitterTest, OnceTheRoomIsFullOnlyAnEffectBelowTheLevelGrows) {
    const PfxInfoRef big = lasting("big");
    const PfxInfoRef small = lasting("small");
    hold(*emitter, big, 30'000);
    hold(*emitter, small, ParticleEmitter::sharedRoom - 30'000 - 50);
    emitter->Update(0.0f);
    auto err = captureStderr();
    const struct {
        PfxInfoRef effect;
        size_t made;
    } bursts[] = {
        {big, 50},  // the room left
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
    EXPECT_EQ(err.text(), heldToTheLevel("big"));
}

// Once an update has cut the largest effects, any effect below the level they were cut
// to may grow to it, though it holds more than an even share of the room.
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
    EXPECT_EQ(err.text(), heldToTheLevel("big"));
}

// An effect's particles, `count` a burst, each living `lifetime` seconds.
PfxInfoRef effect(const std::string& name, float lifetime, int32_t count) {
    return define(name, [&](PfxInfo& i) {
        i.lifetime = {lifetime, lifetime};
        i.burstCount = {count, count};
    });
}

// Effects that hold no particle, whether they burst none or all theirs have died, do not
// lower the level: an effect holding far more than an even share of the room among every
// effect ever burst still grows beyond the room while it holds less than the level.
TEST_F(ParticleEmitterTest, EffectsHoldingNoParticleDoNotLowerTheLevel) {
    const PfxInfoRef flood = effect("flood", 1000.0f, 500);
    const PfxInfoRef smoke = lasting("smoke");
    hold(*emitter, flood, 36'500);
    hold(*emitter, smoke, 3'000);
    for (int i = 0; i < 1000; ++i) emitter->Burst(effect("spent" + std::to_string(i), 0.0f, 1), 0, 0, 0);
    emitter->Update(0.0f);
    ASSERT_EQ(emitter->particles.size(), 39'500u);
    EXPECT_EQ(emitter->roomFor(*smoke), 34'000u) << "the level is the largest count plus the room left";

    auto err = captureStderr();
    emitter->Burst(flood, 0, 0, 0);  // filling the room
    for (int i = 0; i < 1000; ++i) emitter->Burst(effect("empty" + std::to_string(i), 1.0f, 0), 0, 0, 0);
    emitter->Burst(smoke, 0, 0, 0);
    EXPECT_EQ(countOf(*emitter, "smoke"), 3'100u);
    emitter->Update(0.0f);
    EXPECT_EQ(countOf(*emitter, "smoke"), 3'100u);
    EXPECT_EQ(countOf(*emitter, "flood"), 36'900u);
    EXPECT_EQ(err.text(), heldToTheLevel("flood"));
}

// The effects of a battle beside which hostile ones flood the emitter: a spark and thirty
// embers hold little; the smoke holds more than an even share of the room among all the
// effects alive (as a large smoke puff does in a real battle), yet less than the level
// beside four floods. The smoke lives longest, so the battle settles within its life of
// any change.
constexpr float sparkLife = 0.25f;
constexpr float smokeLife = 0.5f;

std::vector<PfxInfoRef> battleEffects() {
    std::vector<PfxInfoRef> effects{effect("spark", sparkLife, 10), effect("smoke", smokeLife, 50)};
    for (int i = 0; i < 30; ++i) effects.push_back(effect("ember" + std::to_string(i), sparkLife, 2));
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
    static constexpr float frameSeconds = 1.0f / 60;
    static int framesOf(float seconds) { return int(seconds / frameSeconds + 0.5f); }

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
            bool cut = false;
            for (const auto& [name, count] : outlived) {
                expected[name] = std::min(count, level);
                cut = cut || count > level;
            }
            cutFrames += cut;
            const Counts kept = outliving(emitter_, 0.0f);
            EXPECT_EQ(kept, expected) << "frame " << frame;
            for (const PfxInfoRef& effect : effects) held[effect->name].push_back(expected[effect->name]);
            most = std::max(most, emitter_.particles.size());
            if (filled < 0 && emitter_.particles.size() + floods_.size() > ParticleEmitter::sharedRoom)
                filled = frame;
        }
        return held;
    }

    size_t most = 0;              // the most particles an update left
    int filled = -1;              // the first frame whose update left the room full but for rounding
    int cutFrames = 0;            // those whose update cut an effect to the level
    std::vector<int> fullFrames;  // those in which the emitter's own limit stopped a battle effect

private:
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
// no update leaves more than the room alive, an effect holding no more than the water
// level keeps every particle it would keep alone, and one above it is cut to the level;
// also when twenty floods join one after another, each finding the room taken by the
// earlier ones. A hundred floods starting together meet the emitter's own limit in their
// first frame: what it stops there is missing for its life and no more. Each case plays
// the frames its proof needs. Four or twenty floods fill the room within 20 frames, and
// the battle then lives its longest life beside them; a hundred fill it at once, and the
// battle's effects below the level are compared for a life after what the emitter's
// limit stopped has gone. Floods of half a second die from the 30th frame on and come
// back within the run; longer-lived ones hold their particles throughout it.
TEST_F(ParticleEmitterTest, HostileEffectsOfAnyLifetimeLeaveAnEffectBelowTheLevelAllItsParticles) {
    const struct {
        float lifetime;
        int floods;
        int framesBetweenFloods;
        int frames;
        bool smokeBelowLevel;
        std::vector<int> fullFrames;
    } cases[] = {
        {0.5f, 4, 0, 50, true, {}},      {3.0f, 4, 0, 50, true, {}},      {20.0f, 4, 0, 50, true, {}},
        {1000.0f, 4, 0, 50, true, {}},   {1000.0f, 20, 1, 55, true, {}},  {0.5f, 100, 0, 45, false, {0}},
        {3.0f, 100, 0, 30, false, {0}},  {20.0f, 100, 0, 30, false, {0}}, {1000.0f, 100, 0, 30, false, {0}},
    };
    int mostFrames = 0;
    for (const auto& c : cases) mostFrames = std::max(mostFrames, c.frames);
    const std::vector<PfxInfoRef> effects = battleEffects();
    const auto alone = FloodedBattle({}, 0).play(effects, mostFrames);
    ASSERT_GT(alone.at("smoke").back() * (effects.size() + 4), ParticleEmitter::sharedRoom)
        << "the smoke holds more than an even share beside four floods";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.floods) + " floods living " + std::to_string(c.lifetime) + " s");
        std::vector<PfxInfoRef> floods;
        for (int i = 0; i < c.floods; ++i)
            floods.push_back(effect("flood" + std::to_string(i), c.lifetime, 2'000'000'000));
        FloodedBattle battle(floods, c.framesBetweenFloods);
        auto err = captureStderr();
        const auto held = battle.play(effects, c.frames);
        EXPECT_LE(battle.most, ParticleEmitter::sharedRoom);
        EXPECT_GE(battle.filled, 0) << "the floods fill the room";
        EXPECT_GT(battle.cutFrames, 0) << "and are cut to the level";
        EXPECT_EQ(battle.fullFrames, c.fullFrames);
        const int lastJoined = (c.floods - 1) * c.framesBetweenFloods;
        const int settled = std::max(battle.filled, lastJoined) + FloodedBattle::framesOf(smokeLife);
        EXPECT_LE(settled, c.frames) << "the battle lives its longest life beside the full room";
        for (const PfxInfoRef& effect : effects) {
            if (effect->name == "smoke" && !c.smokeBelowLevel) continue;
            const int life = FloodedBattle::framesOf(effect->lifetime.max);
            const int from = c.fullFrames.empty() ? 0 : c.fullFrames.back() + life;
            EXPECT_LE(from + life, c.frames) << effect->name << " is compared for a life";
            const std::vector<size_t>& series = held.at(effect->name);
            const std::vector<size_t>& single = alone.at(effect->name);
            EXPECT_TRUE(std::equal(series.begin() + from, series.end(), single.begin() + from))
                << effect->name << " from frame " << from << "\n"
                << ::testing::PrintToString(series) << "\n"
                << ::testing::PrintToString(single);
        }
        if (c.smokeBelowLevel) {
            EXPECT_EQ(othersCutOff(err.text()), "");
        } else {
            EXPECT_LT(held.at("smoke").back(), alone.at("smoke").back());
        }
    }
}

// The level counts the particles alive now: an effect's room frees as they die or leave
// the list.
TEST_F(ParticleEmitterTest, AnEffectsRoomFreesAsItsParticlesGo) {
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
        hold(fresh, glow, 20'000);  // an even share of the room
        fresh.Update(0.0f);
        c.then(fresh);
        const size_t before = fresh.particles.size();
        fresh.Burst(glow, 0, 0, 0);
        EXPECT_EQ(fresh.particles.size() - before, c.madeAfter) << c.name;
    }
}

// What the list's last particle bursts as it dies ends the walk unwalked, yet counts.
TEST_F(ParticleEmitterTest, WhatTheLastDyingParticleBurstsCountsTowardTheLevel) {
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

}  // namespace
