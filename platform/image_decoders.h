#pragma once

#include <optional>
#include <string_view>

#include "platform/image.h"

// Decoders from memory. A malformed or truncated file gives nothing and sets the reason
// (lastLoadFailure); neither library is allowed to print or end the program on bad input.
// Larger pictures are refused rather than risk exhausting memory on a hostile header.
constexpr unsigned long long maxImagePixels = 1ull << 26;
// The reason a decoder gives for such a picture (see lastLoadFailure).
inline constexpr const char* tooLargeImage = "image of more than 67108864 pixels";

bool looksLikePng(std::string_view bytes);
bool looksLikeJpeg(std::string_view bytes);
std::optional<Pixmap> decodePng(std::string_view bytes);
std::optional<Pixmap> decodeJpeg(std::string_view bytes);
