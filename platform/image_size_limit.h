#pragma once

#include <optional>
#include <string>

// The image decoders refuse larger pictures rather than risk exhausting memory on a
// hostile header, and so a picture whose compressed data is too short to describe the
// size it declares: a few hundred bytes must not make a decoder allocate and clear a
// buffer of gigabytes that the data could never fill.
constexpr unsigned long long maxImagePixels = 1ull << 26;

// The reason a declared size is refused, or nothing when it is allowed.
std::optional<std::string> oversizedImage(unsigned long long width, unsigned long long height);
// The reason for refusing a declared size beyond what `limit` allows ("more than " + limit).
std::string declaresMoreThan(unsigned long long width, unsigned long long height, const std::string& limit);
