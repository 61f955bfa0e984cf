#include "game/sound/music_player.h"

#include <iterator>

#include "game/sound/music_channel.h"
#include "game/sound/music_track.h"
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
