#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Decoders from memory; a file they cannot make sense of gives nothing. A file cut
// short keeps the samples before the cut. What they give is converted to the mixer's
// format by LoadSound (sound.h), which sits above them.

// Decoded samples as a file holds them: interleaved, `channels` per frame.
struct DecodedAudio {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
};

// Sample rates outside these are refused: every sound is converted to the mixer's rate at
// load, and a few bytes declaring 1 Hz would become gigabytes.
constexpr int lowestSoundRate = 1000;
constexpr int highestSoundRate = 768000;
bool looksLikeOgg(std::string_view bytes);
bool looksLikeWav(std::string_view bytes);
std::optional<DecodedAudio> decodeOgg(std::string_view bytes);
std::optional<DecodedAudio> decodeWav(std::string_view bytes);
