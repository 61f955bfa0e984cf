/*
 * Decodes a RIFF WAVE file held in memory into interleaved 16-bit samples. decodeWav walks the
 * chunks after the 12-byte header, reads the format from the "fmt " chunk through readFormat, and
 * converts the first "data" chunk sample by sample with sampleAt. A data chunk met before a usable
 * format ends decoding. Each failure records a reason through noWav and gives nothing.
 */
#include <cmath>
#include <cstring>

#include "platform/audio_decoders.h"
#include "platform/load_failure.h"

namespace {

// Unsigned little-endian value of `size` bytes from `at`, built from the last byte down: bytes
// 0x34 0x12 with size 2 give 0x1234.
uint32_t littleEndian(std::string_view bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + size_t(i)]);
    return value;
}

constexpr uint32_t pcmFormat = 1;
constexpr uint32_t floatFormat = 3;
constexpr uint32_t extensibleFormat = 0xFFFE;

struct WavFormat {
    uint32_t encoding = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int frameBytes = 0;

    // The frame size must match the channels and bits exactly: two 16-bit channels need frameBytes
    // 4, so a header claiming 6 is refused rather than misread.
    bool usable() const {
        const bool pcm = encoding == pcmFormat && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
        const bool real = encoding == floatFormat && (bits == 32 || bits == 64);
        return (pcm || real) && channels >= 1 && channels <= 32 && rate >= lowestSoundRate && rate <= highestSoundRate &&
               frameBytes == channels * (bits / 8);
    }
};

// The fields sit at fixed offsets in the format chunk: encoding at 0, channels at 2, rate at 4,
// frame size at 12 and bits at 14. The 16-byte minimum covers all of them.
std::optional<WavFormat> readFormat(std::string_view chunk) {
    if (chunk.size() < 16) return std::nullopt;
    WavFormat format;
    format.encoding = littleEndian(chunk, 0, 2);
    format.channels = int(littleEndian(chunk, 2, 2));
    format.rate = int(littleEndian(chunk, 4, 4));
    format.frameBytes = int(littleEndian(chunk, 12, 2));
    format.bits = int(littleEndian(chunk, 14, 2));
    // The extensible header names the real encoding in the first bytes of its sub-format.
    if (format.encoding == extensibleFormat && chunk.size() >= 26) format.encoding = littleEndian(chunk, 24, 2);
    if (!format.usable()) return std::nullopt;
    return format;
}

int16_t sampleAt(std::string_view data, size_t at, const WavFormat& format) {
    if (format.encoding == floatFormat) {
        double value;
        if (format.bits == 32) {
            float single;
            std::memcpy(&single, data.data() + at, 4);
            value = single;
        } else {
            std::memcpy(&value, data.data() + at, 8);
        }
        if (std::isnan(value)) return 0;
        return int16_t(std::lround(std::fmax(-1.0, std::fmin(1.0, value)) * 32767.0));
    }
    switch (format.bits) {
        case 8: return int16_t((int(static_cast<unsigned char>(data[at])) - 128) * 256);
        case 16: return int16_t(littleEndian(data, at, 2));
        default: return int16_t(littleEndian(data, at + size_t(format.bits / 8 - 2), 2));  // the top 16 bits
    }
}

std::nullopt_t noWav(const char* reason) {
    setLoadFailure(reason);
    return std::nullopt;
}

}  // namespace

bool looksLikeWav(std::string_view bytes) {
    return bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE";
}

std::optional<DecodedAudio> decodeWav(std::string_view bytes) {
    if (!looksLikeWav(bytes)) return noWav("not a WAV sound");
    std::optional<WavFormat> format;
    // A later "fmt " chunk replaces an earlier one, and only the first "data" chunk is decoded.
    // The loop stops once fewer than a chunk header's 8 bytes remain.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const size_t declared = littleEndian(bytes, at + 4, 4);
        const std::string_view body = bytes.substr(at + 8, declared);  // a file cut short keeps what is there
        if (id == "fmt ") format = readFormat(body);
        if (id == "data") {
            if (!format) return noWav("WAV sound of no usable format");
            DecodedAudio audio;
            audio.rate = format->rate;
            audio.channels = format->channels;
            // A trailing partial frame is dropped: 10 bytes at 4 bytes per frame give 2 frames.
            const size_t frames = body.size() / size_t(format->frameBytes);
            if (frames == 0) return noWav("WAV sound without samples");
            audio.samples.reserve(frames * size_t(format->channels));
            for (size_t offset = 0; offset < frames * size_t(format->frameBytes); offset += size_t(format->bits / 8))
                audio.samples.push_back(sampleAt(body, offset, *format));
            return audio;
        }
        at += 8 + declared + (declared & 1);  // chunks are padded to an even length
    }
    return noWav("WAV sound without samples");
}
