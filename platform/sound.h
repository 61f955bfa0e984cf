#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The mixer's one format: 16-bit stereo at this rate. Every sound is converted to it
// at load, so mixing is a plain sum.
constexpr int mixerRate = 44100;

// A sound decoded whole at load into the mixer's format. It never changes once made,
// so any thread may load one (no audio device is involved) and any number of channels
// may play it at once.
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

using SoundRef = std::shared_ptr<Sound>;

constexpr int soundLoopFlag = 1;

// Ogg Vorbis or WAV by content; null when the file cannot be decoded.
SoundRef LoadSound(const std::string& path, int flags = 0);
