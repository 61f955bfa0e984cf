#include "platform/sound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio_decoders.h"
#include "platform/file_bytes.h"
#include "platform/load_failure.h"

namespace {

// The left or right sample of a source frame: mono feeds both sides, channels past the
// second are dropped.
struct SourceFrames {
    const DecodedAudio& audio;
    size_t channels = size_t(audio.channels);
    size_t rightChannel = audio.channels > 1 ? 1 : 0;

    int64_t count() const { return int64_t(audio.samples.size() / channels); }
    int16_t sample(int64_t frame, int side) const {
        return audio.samples[size_t(frame) * channels + (side == 0 ? 0 : rightChannel)];
    }
};

std::vector<int16_t> toStereo(const SourceFrames& source) {
    std::vector<int16_t> stereo(size_t(source.count()) * 2);
    for (int64_t frame = 0; frame < source.count(); ++frame)
        for (int side = 0; side < 2; ++side) stereo[size_t(2 * frame + side)] = source.sample(frame, side);
    return stereo;
}

std::vector<int16_t> resampled(const SourceFrames& source, int rate) {
    const int64_t sourceFrames = source.count();
    const int64_t frames = std::max<int64_t>(1, sourceFrames * mixerRate / rate);
    const double step = double(rate) / mixerRate;
    std::vector<int16_t> result(size_t(frames) * 2);
    for (int64_t frame = 0; frame < frames; ++frame) {
        const double position = double(frame) * step;
        const int64_t before = std::min<int64_t>(int64_t(position), sourceFrames - 1);
        const int64_t after = std::min<int64_t>(before + 1, sourceFrames - 1);
        const double fraction = position - double(before);
        for (int side = 0; side < 2; ++side) {
            const double blended =
                source.sample(before, side) * (1.0 - fraction) + source.sample(after, side) * fraction;
            result[size_t(2 * frame + side)] = int16_t(std::lround(blended));
        }
    }
    return result;
}

// Stereo at the mixer rate: mono is doubled, further channels are dropped, and the
// rate is changed by linear interpolation. Each path makes the result in one pass from
// the decoded samples, and a sound already in the mixer's format is handed over as it
// is: a long piece of music would otherwise be copied whole once more while it loads.
std::vector<int16_t> toMixerFormat(DecodedAudio audio) {
    const SourceFrames source{audio};
    if (source.count() == 0) return {};
    if (audio.rate != mixerRate) return resampled(source, audio.rate);
    if (audio.channels != 2) return toStereo(source);
    audio.samples.resize(size_t(source.count()) * 2);  // no half frame at the end
    return std::move(audio.samples);
}

}  // namespace

SoundRef LoadSound(const std::string& path, int flags) {
    const std::optional<std::string> bytes = readFileBytes(path, largestImageOrSoundFile);
    if (!bytes) return nullptr;
    std::optional<DecodedAudio> audio;
    if (looksLikeOgg(*bytes)) audio = decodeOgg(*bytes);
    else if (looksLikeWav(*bytes)) audio = decodeWav(*bytes);
    else setLoadFailure("not an Ogg Vorbis or WAV sound");
    if (!audio) return nullptr;
    return std::make_shared<Sound>(toMixerFormat(std::move(*audio)), (flags & soundLoopFlag) != 0);
}
