#include "platform/audio.h"

#include <algorithm>
#include <cmath>

#include "platform/mixer.h"

namespace {

// Every change happens under the mixer's lock, so the audio thread never sees half of it.
template <typename Change>
void changeChannel(const ChannelRef& channel, Change change) {
    if (!channel) return;
    auto held = Mixer::instance().lock();
    change(*channel);
}

float clampedOrZero(float value, float low, float high) {
    if (std::isnan(value)) return 0.0f;
    return std::clamp(value, low, high);
}

void setSound(const SoundRef& sound, const ChannelRef& channel, bool paused) {
    changeChannel(channel, [&](Channel& target) {
        target.sound = sound;
        target.position = 0;
        target.paused = paused;
    });
}

}  // namespace

ChannelRef AllocChannel() {
    Mixer::instance().startDevice();
    return std::make_shared<Channel>();
}

void PlaySound(const SoundRef& sound, const ChannelRef& channel) { setSound(sound, channel, false); }

void CueSound(const SoundRef& sound, const ChannelRef& channel) { setSound(sound, channel, true); }

void PauseChannel(const ChannelRef& channel) {
    changeChannel(channel, [](Channel& target) { target.paused = true; });
}

void ResumeChannel(const ChannelRef& channel) {
    changeChannel(channel, [](Channel& target) { target.paused = false; });
}

void StopChannel(const ChannelRef& channel) { setSound(nullptr, channel, false); }

void SetChannelVolume(const ChannelRef& channel, float volume) {
    changeChannel(channel, [&](Channel& target) { target.volume = clampedOrZero(volume, 0.0f, 1.0f); });
}

void SetChannelPan(const ChannelRef& channel, float pan) {
    changeChannel(channel, [&](Channel& target) { target.pan = clampedOrZero(pan, -1.0f, 1.0f); });
}

// Kept for the callers that place sounds in front of or behind the listener; a stereo
// mix has no way to render it.
void SetChannelDepth(const ChannelRef& channel, float depth) {
    changeChannel(channel, [&](Channel& target) { target.depth = clampedOrZero(depth, -1.0f, 1.0f); });
}

bool ChannelPlaying(const ChannelRef& channel) {
    bool playing = false;
    changeChannel(channel, [&](Channel& target) { playing = target.sound != nullptr; });
    return playing;
}
