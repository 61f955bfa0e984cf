/*
 * Works out where a sound sits for a listener and drives one platform channel with the result.
 * placeSound turns the two world positions into a clamped volume, pan and depth. bChannel::Start
 * cues a sound on the paused channel and sets cued. The next Update sends the placed values and
 * resumes the channel only then, so a started sound is first heard already placed.
 */
#include "game/sound/b_channel.h"

#include <cmath>
#include <cstdint>

namespace {

// "Not greater than or equal to the floor" catches NaN as well as values below it.
float clampReal(double value, float low, float high) {
    if (!(value >= low)) return low;
    if (value > high) return high;
    return static_cast<float>(value);
}

// Offset over half the area; the halving is an integer division, the rest real.
float axisShare(int64_t offset, int area) {
    // The halving rounds down, so a width of 801 halves to 400, and an offset of 200 gives a pan
    // of 0.5.
    return clampReal(static_cast<double>(offset) / (area / 2), -1, 1);
}

}  // namespace

SoundPlacement placeSound(float baseVolume, float falloff, int x, int y, int listenerX, int listenerY,
                          int areaWidth, int areaHeight) {
    // The differences are taken in 64 bits, so coordinates near the ends of the int range cannot
    // overflow before they become doubles.
    const double dx = static_cast<double>(int64_t{listenerX} - x);
    const double dy = static_cast<double>(int64_t{listenerY} - y);
    const double distance = std::sqrt(dx * dx + dy * dy);
    // The volume is the base volume over (distance x falloff + 1). With the default falloff, 1500
    // pixels gives 1/(3 + 1), a quarter of the base volume.
    const float volume = static_cast<float>(baseVolume * (1.0 / (distance * falloff + 1.0)));
    // The pan is positive when the sound is right of the listener. The clamp also holds a base
    // volume above 1 down to 1.
    return {clampReal(volume, 0, 1), axisShare(int64_t{x} - listenerX, areaWidth),
            axisShare(int64_t{listenerY} - y, areaHeight)};
}

std::shared_ptr<bChannel> bChannel::Create(float baseVolume, float volume, float pan, float depth, int tag) {
    auto made = std::make_shared<bChannel>();
    made->channel = AllocChannel();
    made->baseVolume = baseVolume;
    made->volume = volume;
    made->pan = pan;
    made->depth = depth;
    made->tag = tag;
    return made;
}

void bChannel::Start(const SoundRef& started, int startX, int startY) {
    sound = started;
    x = startX;
    y = startY;
    // Pausing before the cue keeps the sound silent until Update has set its volume.
    PauseChannel(channel);
    CueSound(sound, channel);
    cued = 1;
}

void bChannel::Update(int listenerX, int listenerY, int areaWidth, int areaHeight) {
    const SoundPlacement placed =
        placeSound(baseVolume, falloff, x, y, listenerX, listenerY, areaWidth, areaHeight);
    volume = placed.volume;
    SetChannelVolume(channel, placed.volume);
    SetChannelPan(channel, placed.pan);
    SetChannelDepth(channel, placed.depth);
    // Update resumes only the first time after a Start; later updates just follow the listener.
    if (cued == 1) ResumeChannel(channel);
    cued = 0;
}
