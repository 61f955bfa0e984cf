/*
 * Tests the music player against a clock and mixer that only the test moves. The fixture turns the
 * mixer to manual, points the clock source at now_, loads one silent sound and makes a player;
 * each test plays tracks through play and advances time with updateAt, which calls Update. The
 * tests cover fade steps of a quarter of a track's volume per second, durations counted down per
 * update, and keeping a released channel for reuse. They also cover looping after a channel stops
 * and clocks that read backwards. TearDown stops every track so no channel is left playing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/sound/music_channel.h"
#include "game/sound/music_player.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/mixer.h"
#include "support/asset_files.h"
#include "support/program_state.h"

namespace {

class Music : public ProgramStateTest {
protected:
    // Every clock reading is start plus an offset from a test, so releasedAt and lastClock are
    // checked against start + offset.
    static constexpr uint32_t start = 100000;

    // The mixer stands still, so a sound ends only when a test stops its channel.
    void SetUp() override {
        Mixer::instance().setManual(true);
        // The clock reads only now_, so time moves only when updateAt or a test assigns now_.
        setClockSource([this] { return now_; });
        sound_ = LoadSound(folder_.write("music.wav", silentWavBytes(8000, 8000)));
        // A failed load aborts SetUp, so no test runs with an empty sound.
        ASSERT_TRUE(sound_);
        player_ = MusicPlayer::Create();
    }
    void TearDown() override { player_->StopAll(); }

    std::shared_ptr<MusicTrack> play(float volume, int loop = 1, int duration = -1) {
        // With the defaults a track loops and its duration reads back as MusicTrack::endless, as
        // the first test expects.
        return MusicTrack::Play(sound_, player_, volume, loop, duration);
    }
    // Moves the clock to `millisecs` after the start and updates the player there.
    void updateAt(uint32_t millisecs) {
        now_ = start + millisecs;
        player_->Update();
    }
    // The volume the platform channel of the track was last set to.
    static float channelVolume(const std::shared_ptr<MusicTrack>& track) {
        // The mixer lock is held for the read of the platform channel's volume.
        auto held = Mixer::instance().lock();
        return track->channel->channel->volume;
    }
    bool inList(const std::shared_ptr<MusicTrack>& track) const {
        // Update removes finished tracks from this list, so false here means the player has
        // dropped the track.
        return std::find(player_->tracks.begin(), player_->tracks.end(), track) != player_->tracks.end();
    }

    uint32_t now_ = start;
    TempFolder folder_;
    SoundRef sound_;
    std::shared_ptr<MusicPlayer> player_;
};

TEST_F(Music, TracksStartAtFullVolumeEachOnAChannelOfItsOwn) {
    const auto first = play(0.35f);
    const auto second = play(0.5f, 0);
    ASSERT_NE(first->channel, second->channel);
    EXPECT_NE(first->channel->channel, second->channel->channel);
    for (const auto& track : {first, second}) {
        EXPECT_EQ(channelVolume(track), track->volume);
        EXPECT_EQ(track->fadeDirection, 0);
        EXPECT_EQ(track->duration, MusicTrack::endless);
        EXPECT_EQ(track->channel->inUse, 1);
        EXPECT_TRUE(ChannelPlaying(track->channel->channel));
    }
    EXPECT_EQ(player_->tracks.size(), 2u);
    EXPECT_EQ(player_->channels.size(), 2u);
}

TEST_F(Music, AFadeOutFallsEvenlyOverFourSecondsThenReleasesTheChannel) {
    const auto track = play(0.8f);
    track->FadeOut();
    const struct {
        uint32_t at;
        float share;
    } steps[] = {{1000, 0.75f}, {2000, 0.5f}, {3000, 0.25f}};
    for (const auto& step : steps) {
        updateAt(step.at);
        EXPECT_FLOAT_EQ(channelVolume(track), 0.8f * step.share) << step.at;
        EXPECT_TRUE(ChannelPlaying(track->channel->channel));
    }
    updateAt(4000);
    EXPECT_EQ(track->finished, 1);
    EXPECT_FALSE(ChannelPlaying(track->channel->channel));
    EXPECT_EQ(track->channel->inUse, 0);
    EXPECT_EQ(track->channel->releasedAt, start + 4000);
    EXPECT_FALSE(inList(track));
    EXPECT_EQ(player_->channels.size(), 1u);  // kept a second for the next track
}

TEST_F(Music, AFadeOutJumpsToFullVolumeFirst) {
    const auto track = play(0.4f);
    track->FadeIn();
    updateAt(1000);
    // One second of fade-in gives a quarter of 0.4, which is 0.1.
    EXPECT_FLOAT_EQ(channelVolume(track), 0.1f);
    track->FadeOut();
    updateAt(2000);
    // The fade-out starts from full level rather than from 0.1: one second later 0.4 * 0.75 gives
    // 0.3.
    EXPECT_FLOAT_EQ(channelVolume(track), 0.3f);
}

TEST_F(Music, AFadeInRisesToFullVolumeAndHolds) {
    const auto track = play(0.6f);
    track->FadeIn();
    updateAt(2000);
    EXPECT_FLOAT_EQ(channelVolume(track), 0.3f);
    updateAt(5000);
    // At 5000 ms the fade has passed full level, so it is held at 0.6 and the fade stops.
    EXPECT_EQ(channelVolume(track), 0.6f);
    EXPECT_EQ(track->fadeLevel, MusicTrack::fullFadeLevel);
    EXPECT_EQ(track->fadeDirection, 0);
    EXPECT_TRUE(inList(track));
}

TEST_F(Music, ATrackWithADurationPlaysItOutThenFades) {
    const auto track = play(0.5f, 1, 10);
    for (uint32_t second = 1; second <= 9; ++second) {
        updateAt(second * 1000);
        EXPECT_EQ(channelVolume(track), 0.5f) << second;
    }
    // The update that uses the duration up also takes its step of the fade.
    updateAt(10000);
    EXPECT_EQ(track->duration, MusicTrack::endless);
    EXPECT_EQ(track->fadeDirection, -1);
    // 0.5 * 0.75 gives 0.375; two more steps reach 0.125 at 12000 ms, and the track finishes at
    // 13000 ms.
    EXPECT_FLOAT_EQ(channelVolume(track), 0.375f);
    updateAt(12000);
    EXPECT_FLOAT_EQ(channelVolume(track), 0.125f);
    EXPECT_FALSE(track->finished);
    updateAt(13000);
    EXPECT_EQ(track->finished, 1);
}

TEST_F(Music, ADurationOfZeroOrBelowFadesFromTheFirstUpdate) {
    for (const int duration : {0, -5}) {
        const auto track = play(1.0f, 1, duration);
        updateAt(0);
        EXPECT_EQ(track->fadeDirection, -1) << duration;
        // No time has passed at the first update, so the fade has begun without yet lowering the
        // volume.
        EXPECT_EQ(channelVolume(track), 1.0f) << duration;
        updateAt(4000);
        EXPECT_EQ(track->finished, 1) << duration;
        // The clock is reset so the next duration starts from the same reading.
        now_ = start;
    }
}

// A reading before the last, or one past 2^31 ms that reads as before it, is a step of no
// time: a fade neither rises nor ends early, a duration does not grow, and both go on from
// the new reading as from any other.
TEST_F(Music, AClockThatReadsBackwardsIsAStepOfNoTime) {
    const struct {
        const char* what;
        uint32_t leap;
    } cases[] = {
        {"back 1 s", uint32_t(-1000)},
        {"back 10 minutes", uint32_t(-600'000)},
        {"on 2^31 ms and 5 s", (1u << 31) + 5000},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        now_ = start;
        const auto fading = play(0.8f);
        const auto timed = play(0.5f, 1, 10);
        fading->FadeOut();
        updateAt(1000);
        ASSERT_FLOAT_EQ(channelVolume(fading), 0.6f);
        // With unsigned wrap, back 1 s gives 0 and back 10 minutes puts now_ below start modulo
        // 2^32. The last case lands 2^31 ms and 5 s ahead, which reads as behind.
        const uint32_t leapt = 1000 + entry.leap;
        // As after a step of 0: the fade ends 3 s after the leap, the duration 9 s after.
        const struct {
            uint32_t after;
            float volume;
            float duration;
        } steps[] = {{0, 0.6f, 9}, {1000, 0.4f, 8}, {2000, 0.2f, 7}};
        for (const auto& step : steps) {
            updateAt(leapt + step.after);
            EXPECT_FLOAT_EQ(channelVolume(fading), step.volume) << step.after;
            EXPECT_EQ(timed->duration, step.duration) << step.after;
        }
        EXPECT_FALSE(fading->finished);
        updateAt(leapt + 3000);
        EXPECT_EQ(fading->finished, 1);
        EXPECT_FALSE(inList(fading));
        updateAt(leapt + 8000);
        EXPECT_EQ(timed->fadeDirection, 0);
        updateAt(leapt + 9000);
        EXPECT_EQ(timed->fadeDirection, -1);
        player_->StopAll();
        // This update after StopAll drops both finished tracks from the list before the next case
        // resets the clock.
        updateAt(leapt + 9000);
    }
}

TEST_F(Music, AReleasedChannelServesTheNextTrackForOneSecond) {
    const auto first = play(0.5f);
    first->Stop();
    // The channel was released at start and is kept one second later, so exactly 1000 ms still
    // counts as within the second.
    updateAt(1000);
    ASSERT_EQ(player_->channels.size(), 1u);
    const auto second = play(0.5f);
    EXPECT_EQ(second->channel, first->channel);
    EXPECT_EQ(second->channel->inUse, 1);
    EXPECT_TRUE(ChannelPlaying(second->channel->channel));
}

TEST_F(Music, AChannelFreeForLongerThanASecondIsDropped) {
    const auto first = play(0.5f);
    first->Stop();
    // One millisecond past the second, Update drops the free channel, and the next track gets a
    // new one.
    updateAt(1001);
    EXPECT_TRUE(player_->channels.empty());
    const auto second = play(0.5f);
    EXPECT_NE(second->channel, first->channel);
    EXPECT_EQ(player_->channels.size(), 1u);
}

TEST_F(Music, AChannelInUseIsNeverDropped) {
    const auto track = play(0.5f, 0);
    // Sixty seconds on, the channel is still kept because a track holds it.
    updateAt(60000);
    EXPECT_EQ(player_->channels.size(), 1u);
    EXPECT_EQ(player_->channels.front(), track->channel);
}

TEST_F(Music, StoppingAFinishedTrackLeavesTheChannelOfANewerTrack) {
    const auto old = play(0.5f);
    player_->StopAll();
    const auto current = play(0.5f);
    ASSERT_EQ(current->channel, old->channel);
    // The old track already released the shared channel, so stopping it again must not take the
    // channel from the newer track.
    old->Stop();
    EXPECT_EQ(current->channel->inUse, 1);
    EXPECT_TRUE(ChannelPlaying(current->channel->channel));
    updateAt(2000);
    EXPECT_EQ(player_->tracks.size(), 1u);
    EXPECT_TRUE(inList(current));
    EXPECT_EQ(player_->channels.size(), 1u);
}

TEST_F(Music, ALoopingTrackPlaysAgainWhenItsChannelStops) {
    const auto looping = play(0.5f, 1);
    const auto once = play(0.5f, 0);
    // Stopping the channel directly stands in for the sound reaching its end; only the looping
    // track is restarted by Update.
    StopChannel(looping->channel->channel);  // as when the sound reaches its end
    StopChannel(once->channel->channel);
    updateAt(100);
    EXPECT_TRUE(ChannelPlaying(looping->channel->channel));
    // Without the loop the track stays, silent, holding its channel.
    EXPECT_FALSE(ChannelPlaying(once->channel->channel));
    EXPECT_FALSE(once->finished);
    EXPECT_EQ(once->channel->inUse, 1);
    EXPECT_TRUE(inList(once));
}

TEST_F(Music, ALevelMusicChangeFadesTheOldTrackWhileTheNewOnePlays) {
    const auto old = play(0.35f);
    player_->FadeOutAll();
    const auto fresh = play(0.3f);
    // The old track still holds its channel while fading, so the new track needs a second one.
    EXPECT_NE(fresh->channel, old->channel);
    updateAt(2000);
    // Halfway through the fade: 0.35 * 0.5 gives 0.175.
    EXPECT_FLOAT_EQ(channelVolume(old), 0.175f);
    EXPECT_EQ(channelVolume(fresh), 0.3f);
    updateAt(4000);
    EXPECT_FALSE(inList(old));
    EXPECT_TRUE(inList(fresh));
    EXPECT_TRUE(ChannelPlaying(fresh->channel->channel));
}

TEST_F(Music, StopAllFinishesEveryTrackAtOnce) {
    player_->StopAll();  // nothing to stop
    const auto first = play(0.5f);
    const auto second = play(0.5f);
    player_->StopAll();
    for (const auto& track : {first, second}) {
        EXPECT_EQ(track->finished, 1);
        EXPECT_EQ(track->channel->inUse, 0);
        // The clock has not moved, so both channels are released at start.
        EXPECT_EQ(track->channel->releasedAt, start);
        EXPECT_FALSE(ChannelPlaying(track->channel->channel));
    }
    // A later fade-out changes a finished track's fade fields, but it is never updated again.
    player_->FadeOutAll();
    EXPECT_EQ(first->fadeDirection, -1);
    updateAt(1000);
    EXPECT_TRUE(player_->tracks.empty());
    // The finished tracks are dropped at this update, so their volume and lastClock keep the
    // values they had when they were stopped.
    EXPECT_EQ(first->currentVolume, 0.5f);
    EXPECT_EQ(first->lastClock, start);
}

}  // namespace
