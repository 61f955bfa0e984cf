/*
 * Tests a pool of platform channels. Create fills slots 1 to count, and Play cues a sound paused
 * on the next slot in turn, wrapping after the last. The next Update unpauses each cued channel
 * and places it against the listener with placeSound. placeSound turns base volume, falloff and
 * the offset from the listener into volume, pan and depth. The mixer is switched to manual and
 * read under its lock, so the channel state can be checked between calls.
 */
#include "game/sound/channel_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mixer.h"
#include "support/asset_files.h"
#include "support/program_state.h"

namespace {

// What the platform channel was last told, read under the mixer's lock.
struct ChannelState {
    bool hasSound, paused;
    float volume, pan, depth;
};

// The lock lives until the copy is returned, so the fields come from one consistent moment.
ChannelState stateOf(const bChannel& channel) {
    const auto lock = Mixer::instance().lock();
    const Channel& c = *channel.channel;
    return {c.sound != nullptr, c.paused, c.volume, c.pan, c.depth};
}

class ChannelPoolTest : public ProgramStateTest {
protected:
    void SetUp() override {
        Mixer::instance().setManual(true);
        // A second of silence: long enough to still play while a test looks at it.
        sound = LoadSound(folder.write("beep.wav", silentWavBytes(8000, 8000)));
        ASSERT_TRUE(sound);
    }

    TempFolder folder;
    SoundRef sound;
};

TEST_F(ChannelPoolTest, CreateMakesItsChannelsUpTo999) {
    const struct { int asked, made; } cases[] = {{64, 64}, {5000, 999}, {999, 999}, {1, 1}};
    for (const auto& c : cases) {
        const auto pool = ChannelPool::Create(c.asked, 1000, 1000);
        EXPECT_EQ(pool->count, c.made);
        EXPECT_EQ(pool->next, 0);
        EXPECT_EQ(pool->channels[0], nullptr) << "index 0 is never used";
        for (int i = 1; i <= c.made; ++i) {
            ASSERT_NE(pool->channels[i], nullptr);
            EXPECT_EQ(pool->channels[i]->baseVolume, 1.0f);
            EXPECT_EQ(pool->channels[i]->falloff, 0.002f);
            EXPECT_EQ(pool->channels[i]->cued, 0);
        }
    }
}

// With no channels, Play and Update do nothing and next stays 0.
TEST_F(ChannelPoolTest, APoolWithoutChannelsPlaysNothing) {
    const auto pool = ChannelPool::Create(0, 1000, 1000);
    pool->Play(sound, 0, 0, 1, 1.0f);
    pool->Update(0, 0);
    EXPECT_EQ(pool->next, 0);
}

// The cases fit volume = base / (1 + falloff × distance), clamped to [0, 1]: 250 away gives 1 /
// 1.5, and 2000 away gives 0.2. Pan is dx over half the width and depth is −dy over half the
// height, both clamped to [−1, 1], so a sound below the listener has negative depth.
TEST(SoundPlacement, VolumePanAndDepthFollowTheListener) {
    // The listener stands at (100, 100); the area is 1000 x 1000.
    const struct {
        const char* where;
        float baseVolume;
        int x, y;
        float volume, pan, depth;
    } cases[] = {
        {"at the listener", 0.3f, 100, 100, 0.3f, 0, 0},
        {"250 right", 1.0f, 350, 100, 1 / 1.5f, 0.5f, 0},
        {"250 left", 1.0f, -150, 100, 1 / 1.5f, -0.5f, 0},
        {"500 right", 1.0f, 600, 100, 0.5f, 1, 0},
        {"2000 right", 1.0f, 2100, 100, 0.2f, 1, 0},
        {"250 below", 1.0f, 100, 350, 1 / 1.5f, 0, -0.5f},
        {"250 above", 1.0f, 100, -150, 1 / 1.5f, 0, 0.5f},
        {"500 below", 0.5f, 100, 600, 0.25f, 0, -1},
        {"loud and near", 2.0f, 200, 100, 1, 0.2f, 0},  // 2 / 1.2 is clamped to 1
        {"silent", -1.0f, 100, 100, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const SoundPlacement placed = placeSound(c.baseVolume, 0.002f, c.x, c.y, 100, 100, 1000, 1000);
        EXPECT_FLOAT_EQ(placed.volume, c.volume) << c.where;
        EXPECT_FLOAT_EQ(placed.pan, c.pan) << c.where;
        EXPECT_FLOAT_EQ(placed.depth, c.depth) << c.where;
    }
}

// Coordinates a full int range apart still give clamped pan and depth and a volume of at least 0.
TEST(SoundPlacement, TheAreaHalfIsAnIntegerDivision) {
    // 1001 / 2 is 500, so 250 pixels off gives exactly a half.
    EXPECT_FLOAT_EQ(placeSound(1, 0.002f, 250, 0, 0, 0, 1001, 1001).pan, 0.5f);
    // Far-apart integer points do not overflow.
    const SoundPlacement far =
        placeSound(1, 0.002f, 2147483647, -2147483647, -2147483647, 2147483647, 1000, 1000);
    EXPECT_EQ(far.pan, 1);
    EXPECT_EQ(far.depth, 1);
    EXPECT_GE(far.volume, 0);
}

// Play records base volume and tag, marks the slot cued and loads the sound paused. Update writes
// the placed volume back to the bChannel but leaves its pan field alone. Once the listener stands
// on the sound, the volume is the base 0.5 and the pan is 0.
TEST_F(ChannelPoolTest, ASoundStaysSilentUntilTheNextUpdateThenStartsPlaced) {
    const auto pool = ChannelPool::Create(64, 1000, 1000);
    pool->Play(sound, 600, 350, 1, 0.5f);
    const bChannel& used = *pool->channels[1];
    EXPECT_EQ(used.cued, 1);
    EXPECT_EQ(used.baseVolume, 0.5f);
    EXPECT_EQ(used.tag, 1);
    ChannelState before = stateOf(used);
    EXPECT_TRUE(before.hasSound);
    EXPECT_TRUE(before.paused) << "cued, not audible";

    pool->Update(100, 100);  // 500 right and 250 below the listener
    const ChannelState after = stateOf(used);
    EXPECT_FALSE(after.paused);
    EXPECT_EQ(used.cued, 0);
    const float expected = placeSound(0.5f, 0.002f, 600, 350, 100, 100, 1000, 1000).volume;
    EXPECT_FLOAT_EQ(after.volume, expected);
    EXPECT_FLOAT_EQ(used.volume, expected);
    EXPECT_FLOAT_EQ(after.pan, 1);
    EXPECT_FLOAT_EQ(after.depth, -0.5f);
    EXPECT_EQ(used.pan, 0) << "the creation value stays";

    // The listener moves; the sound's own position stays where it started.
    pool->Update(600, 350);
    EXPECT_FLOAT_EQ(stateOf(used).volume, 0.5f);
    EXPECT_FLOAT_EQ(stateOf(used).pan, 0);
}

// next counts 1 to 64 and wraps to 1 on the 65th play. The replaced channel waits paused for the
// next Update, while channel 2 keeps playing.
TEST_F(ChannelPoolTest, PlaysTakeTheChannelsInTurnAndThe65thReusesTheFirst) {
    const auto pool = ChannelPool::Create(64, 1000, 1000);
    const SoundRef other = LoadSound(folder.write("other.wav", silentWavBytes(8000, 8000)));
    for (int play = 1; play <= 64; ++play) {
        pool->Play(sound, play, 0, 1, 1.0f);
        EXPECT_EQ(pool->next, play);
    }
    pool->Update(0, 0);
    pool->Play(other, 65, 0, 1, 0.25f);
    EXPECT_EQ(pool->next, 1);
    EXPECT_EQ(pool->channels[1]->sound, other);
    EXPECT_EQ(pool->channels[1]->x, 65);
    EXPECT_TRUE(stateOf(*pool->channels[1]).paused) << "the still playing sound is replaced";
    EXPECT_EQ(pool->channels[2]->sound, sound);
    EXPECT_FALSE(stateOf(*pool->channels[2]).paused);
}

TEST_F(ChannelPoolTest, ChannelsThatNeverPlayedAreUpdatedAndStaySilent) {
    const auto pool = ChannelPool::Create(3, 1000, 1000);
    pool->Update(500, 0);  // the idle channels sit at (0, 0), 500 to the left
    for (int i = 1; i <= 3; ++i) {
        const ChannelState state = stateOf(*pool->channels[i]);
        EXPECT_FALSE(state.hasSound);
        EXPECT_FLOAT_EQ(state.volume, 0.5f);
        EXPECT_FLOAT_EQ(state.pan, -1);
    }
}

}  // namespace
