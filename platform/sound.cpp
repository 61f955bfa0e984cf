#include "platform/sound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio_decoders.h"
#include "platform/file_bytes.h"
#include "platform/load_failure.h"

namespace {

// The stereo frames of the source at its own rate.
std::vector<int16_t> toStereo(const DecodedAudio& audio) {
    const size_t frames = audio.samples.size() / size_t(audio.channels);
    std::vector<int16_t> stereo(frames * 2);
    const size_t rightChannel = audio.channels > 1 ? 1 : 0;
    for (size_t frame = 0; frame < frames; ++frame) {
        const int16_t* source = audio.samples.data() + frame * size_t(audio.channels);
        stereo[2 * frame] = source[0];
        stereo[2 * frame + 1] = source[rightChannel];
    }
    return stereo;
}

}  // namespace

std::vector<int16_t> toMixerFormat(const DecodedAudio& audio) {
    std::vector<int16_t> stereo = toStereo(audio);
    if (audio.rate == mixerRate || stereo.empty()) return stereo;
    const int64_t sourceFrames = int64_t(stereo.size() / 2);
    const int64_t frames = std::max<int64_t>(1, sourceFrames * mixerRate / audio.rate);
    const double step = double(audio.rate) / mixerRate;
    std::vector<int16_t> resampled(size_t(frames) * 2);
    for (int64_t frame = 0; frame < frames; ++frame) {
        const double position = double(frame) * step;
        const int64_t before = std::min<int64_t>(int64_t(position), sourceFrames - 1);
        const int64_t after = std::min<int64_t>(before + 1, sourceFrames - 1);
        const double fraction = position - double(before);
        for (int side = 0; side < 2; ++side) {
            const double blended = stereo[size_t(2 * before + side)] * (1.0 - fraction) +
                                   stereo[size_t(2 * after + side)] * fraction;
            resampled[size_t(2 * frame + side)] = int16_t(std::lround(blended));
        }
    }
    return resampled;
}

SoundRef LoadSound(const std::string& path, int flags) {
    const std::optional<std::string> bytes = readFileBytes(path);
    if (!bytes) return nullptr;
    std::optional<DecodedAudio> audio;
    if (looksLikeOgg(*bytes)) audio = decodeOgg(*bytes);
    else if (looksLikeWav(*bytes)) audio = decodeWav(*bytes);
    else setLoadFailure("not an Ogg Vorbis or WAV sound");
    if (!audio) return nullptr;
    return std::make_shared<Sound>(toMixerFormat(*audio), (flags & soundLoopFlag) != 0);
}
