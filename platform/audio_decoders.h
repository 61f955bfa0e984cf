#pragma once

#include <optional>
#include <string_view>

#include "platform/sound.h"

// Decoders from memory; a file they cannot make sense of gives nothing. A file cut
// short keeps the samples before the cut.
bool looksLikeOgg(std::string_view bytes);
bool looksLikeWav(std::string_view bytes);
std::optional<DecodedAudio> decodeOgg(std::string_view bytes);
std::optional<DecodedAudio> decodeWav(std::string_view bytes);
