/*
 * Checks a declared image size against maxImagePixels, and gives a readable reason when the
 * product is larger.
 */
#include "platform/image_decoders.h"

std::optional<std::string> oversizedImage(unsigned long long width, unsigned long long height) {
    if (width * height <= maxImagePixels) return std::nullopt;
    return "the image declares " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
           std::to_string(maxImagePixels);
}
