#pragma once

#include <optional>
#include <string_view>

#include "platform/sound.h"

// Decoders from memory; a file they cannot make sense of gives nothing. A file cut
// short keeps the samples before the cut.

// Sample rates outside these are refused: every sound is converted to the mixer's rate at
// load, and a few bytes declaring 1 Hz would become gigabytes.
constexpr int lowestSoundRate = 1000;
constexpr int highestSoundRate = 768000;
bool looksLikeOgg(std::string_view bytes);
bool looksLikeWav(std::string_view bytes);
std::optional<DecodedAudio> decodeOgg(std::string_view bytes);
std::optional<DecodedAudio> decodeWav(std::string_view bytes);
