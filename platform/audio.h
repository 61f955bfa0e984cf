#pragma once

#include <memory>

#include "platform/sound.h"

// The channels the game plays sounds through, on top of our own mixer (mixer.h); the
// first one allocated opens the audio device.

class Channel;
using ChannelRef = std::shared_ptr<Channel>;

// A channel plays one sound at a time. Without an audio device channels still keep
// their state (playing, paused, volume...) and sounds end after their length.
ChannelRef AllocChannel();

// Replaces what the channel plays and starts the sound at once.
void PlaySound(const SoundRef& sound, const ChannelRef& channel);
// Replaces what the channel plays and sets the sound up paused; ResumeChannel starts it.
void CueSound(const SoundRef& sound, const ChannelRef& channel);
void PauseChannel(const ChannelRef& channel);
void ResumeChannel(const ChannelRef& channel);
// "Playing" is false at once afterwards.
void StopChannel(const ChannelRef& channel);
void SetChannelVolume(const ChannelRef& channel, float volume);  // 0 to 1
void SetChannelPan(const ChannelRef& channel, float pan);        // -1 left to 1 right
void SetChannelDepth(const ChannelRef& channel, float depth);    // -1 to 1
// True while a sound is set on the channel and has not ended or been stopped
// (a paused or cued sound counts as playing).
bool ChannelPlaying(const ChannelRef& channel);
