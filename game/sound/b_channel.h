#pragma once

#include <memory>

#include "platform/audio.h"

// One platform channel of a positional-sound pool, with the world position of the
// sound it last started. Its volume, pan and depth follow the listener each update.
class bChannel {
public:
    static std::shared_ptr<bChannel> Create(float baseVolume, float volume, float pan, float depth, int tag);

    // Sets the sound up paused; the next Update starts it at its placed volume.
    void Start(const SoundRef& sound, int x, int y);
    void Update(int listenerX, int listenerY, int areaWidth, int areaHeight);

    ChannelRef channel;
    int x = 0, y = 0;
    float volume = 0.0f;
    // Kept as given at creation; the update hands fresh values to the channel instead.
    float pan = 0.0f, depth = 0.0f;
    int tag = 0;
    SoundRef sound;
    int cued = 0;
    float baseVolume = 1.0f;
    // Volume per pixel lost: half the base volume 500 pixels away.
    float falloff = 0.002f;
};

// Where a sound sits for a listener: what the channel is given each frame.
struct SoundPlacement {
    float volume, pan, depth;
};

// Volume falls with the distance; pan and depth reach their limits half the area away
// along each axis (depth is positive above the listener). All three come out clamped.
SoundPlacement placeSound(float baseVolume, float falloff, int x, int y, int listenerX, int listenerY,
                          int areaWidth, int areaHeight);
