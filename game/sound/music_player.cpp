/*
 * Runs the game's music tracks and the pool of channels they borrow. MusicTrack::Play takes a
 * channel through GetChannel, starts the sound and joins the player's list. Each
 * MusicPlayer::Update advances every track: it counts down the duration, runs any fade, sets the
 * volume and restarts looping sounds. It then erases the tracks that have finished. A finished
 * track clears its channel's inUse flag and stamps releasedAt, so GetChannel can reuse that
 * channel, or the player's Update drops it once it has been free for longer than
 * channelKeepMillisecs.
 */
#include "game/sound/music_player.h"

#include <algorithm>
#include <iterator>

#include "game/sound/music_channel.h"
#include "platform/clock.h"

std::shared_ptr<MusicPlayer> musicPlayer;

namespace {

// A free channel is kept this long for the next track before it is dropped.
constexpr int32_t channelKeepMillisecs = 1000;

}  // namespace

std::shared_ptr<MusicPlayer> MusicPlayer::Create() { return std::make_shared<MusicPlayer>(); }

void MusicPlayer::Update() {
    for (auto track = tracks.begin(); track != tracks.end();) {
        (*track)->Update();
        // A track that finishes during its own update is erased in the same pass; erase returns
        // the iterator to the following track.
        track = (*track)->finished ? tracks.erase(track) : std::next(track);
    }
    const uint32_t now = MilliSecs();
    channels.remove_if([now](const std::shared_ptr<MusicChannel>& channel) {
        return !channel->inUse && millisecsBetween(channel->releasedAt, now) > channelKeepMillisecs;
    });
}

void MusicPlayer::StopAll() {
    for (const auto& track : tracks) track->Stop();
}

void MusicPlayer::FadeOutAll() {
    for (const auto& track : tracks) track->FadeOut();
}

void MusicPlayer::AddTrack(const std::shared_ptr<MusicTrack>& track) { tracks.push_back(track); }

std::shared_ptr<MusicChannel> MusicPlayer::GetChannel() {
    // The search runs in creation order, so the oldest free channel is reused first.
    for (const auto& channel : channels) {
        if (!channel->inUse) {
            channel->inUse = 1;
            return channel;
        }
    }
    auto channel = std::make_shared<MusicChannel>();
    channel->channel = AllocChannel();
    channel->inUse = 1;
    channels.push_back(channel);
    return channel;
}

std::shared_ptr<MusicTrack> MusicTrack::Play(const SoundRef& sound,
                                             const std::shared_ptr<MusicPlayer>& player, float volume,
                                             int loop, int duration) {
    auto track = std::make_shared<MusicTrack>();
    // Stamping the clock here makes the first update's step the time since the track started.
    track->lastClock = MilliSecs();
    track->sound = sound;
    track->player = player;
    track->duration = static_cast<float>(duration);
    track->volume = volume;
    // The fade level and direction stay 0, so no fade runs until FadeIn or FadeOut is called.
    track->currentVolume = volume;
    track->loop = loop;
    track->channel = player->GetChannel();
    SetChannelVolume(track->channel->channel, volume);
    PlaySound(sound, track->channel->channel);
    player->AddTrack(track);
    return track;
}

void MusicTrack::Update() {
    if (finished) return;
    // A reading before the last, or a gap past 2^31 ms that reads as one, is a step of 0.
    step = static_cast<float>(std::max(0, millisecsBetween(lastClock, MilliSecs())) * 0.001);
    lastClock = MilliSecs();
    advanceDuration();
    // Returning here keeps the track off a channel it has just released, which another track may
    // now hold.
    if (!advanceFade()) return;
    SetChannelVolume(channel->channel, currentVolume);
    // Music sounds are loaded without the platform's loop flag, so looping is ours.
    if (!ChannelPlaying(channel->channel) && loop == 1) PlaySound(sound, channel->channel);
}

void MusicTrack::advanceDuration() {
    if (duration == endless) return;
    // The duration counts down in seconds. When it reaches 0 it becomes endless, so the fade-out
    // it triggers starts only once.
    duration = static_cast<float>(double{duration} - step);
    if (duration > 0) return;
    duration = endless;
    FadeOut();
}

bool MusicTrack::advanceFade() {
    if (fadeDirection == 0) return true;
    // Fading out from level 4 by a step of 0.5 gives level 3.5 and a volume of 3.5/4, or 0.875 of
    // full.
    fadeLevel = static_cast<float>(fadeLevel + double{step} * fadeDirection);
    currentVolume = static_cast<float>(double{volume} * fadeLevel / fullFadeLevel);
    // A fade-in stops exactly at full volume, even when the last step overshoots.
    if (fadeDirection == 1 && fadeLevel >= fullFadeLevel) {
        currentVolume = volume;
        fadeLevel = fullFadeLevel;
        fadeDirection = 0;
    }
    if (fadeDirection == -1 && fadeLevel <= 0) {
        finish();
        return false;
    }
    return true;
}

void MusicTrack::Stop() {
    // Once finished, the pool may already have handed this channel to a newer track.
    if (finished) return;
    finish();
}

void MusicTrack::finish() {
    // The release time starts the keep timer that the player's Update checks.
    channel->inUse = 0;
    channel->releasedAt = MilliSecs();
    StopChannel(channel->channel);
    finished = 1;
}

void MusicTrack::FadeOut() {
    fadeLevel = fullFadeLevel;
    fadeDirection = -1;
}

void MusicTrack::FadeIn() {
    // The channel volume changes only at the next Update, which applies the new fade level.
    fadeLevel = 0;
    fadeDirection = 1;
}
