#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/image.h"

// Decoders from memory. A malformed or truncated file gives nothing, and says why in
// `whyNot` when the caller asks; neither library may print or end the program on bad input.
// Larger pictures are refused rather than risk exhausting memory on a hostile header, and
// so is a picture whose compressed data is too short to describe the size it declares:
// a few hundred bytes must not make the decoder allocate and clear a buffer of gigabytes
// that the data could never fill.
constexpr unsigned long long maxImagePixels = 1ull << 26;

bool looksLikePng(std::string_view bytes);
bool looksLikeJpeg(std::string_view bytes);
std::optional<Pixmap> decodePng(std::string_view bytes, std::string* whyNot = nullptr);
std::optional<Pixmap> decodeJpeg(std::string_view bytes, std::string* whyNot = nullptr);

// The reason a declared size is refused, or nothing when it is allowed.
std::optional<std::string> oversizedImage(unsigned long long width, unsigned long long height);
// The reason for refusing a declared size beyond what `limit` allows ("more than " + limit).
std::string declaresMoreThan(unsigned long long width, unsigned long long height, const std::string& limit);
