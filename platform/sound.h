#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio.h"

// The mixer's one format: 16-bit stereo at this rate. Every sound is converted to it
// at load, so mixing is a plain sum.
constexpr int mixerRate = 44100;

class Sound {
public:
    Sound(std::vector<int16_t> stereoSamples, bool loops) : samples_(std::move(stereoSamples)), loops_(loops) {}

    int64_t frames() const { return int64_t(samples_.size() / 2); }
    // Left and right sample of one frame.
    const int16_t* frame(int64_t index) const { return samples_.data() + 2 * index; }
    bool loops() const { return loops_; }

private:
    std::vector<int16_t> samples_;
    bool loops_;
};

// Decoded samples as a file holds them: interleaved, `channels` per frame.
struct DecodedAudio {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
};

// Stereo at the mixer rate: mono is doubled, further channels are dropped, and the
// rate is changed by linear interpolation.
std::vector<int16_t> toMixerFormat(DecodedAudio audio);
