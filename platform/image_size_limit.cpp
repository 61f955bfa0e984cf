/*
 * Checks a declared picture size against maxImagePixels and words the refusal when the size is
 * over it.
 */
#include "platform/image_size_limit.h"

// Also called with a worded limit, as the JPEG decoder passes "its scans can hold".
std::string declaresMoreThan(unsigned long long width, unsigned long long height, const std::string& limit) {
    return "the image declares " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
           limit;
}

std::optional<std::string> oversizedImage(unsigned long long width, unsigned long long height) {
    if (width * height <= maxImagePixels) return std::nullopt;
    return declaresMoreThan(width, height, std::to_string(maxImagePixels));
}
