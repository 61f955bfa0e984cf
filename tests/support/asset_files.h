#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_folder.h"

// Tiny real asset files for the pile tests, made on the spot.

// An opaque white PNG of the given size; returns its path.
inline std::string writePng(const TempFolder& folder, const std::string& name, int width, int height) {
    const std::string path = folder.write(name, "");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    const std::vector<png_byte> pixels(static_cast<size_t>(width * height * 4), 255);
    png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr);
    return path;
}

// The bytes of a 16-bit mono WAV of silence.
inline std::string silentWavBytes(uint32_t sampleRate, uint32_t sampleCount) {
    const uint32_t dataBytes = sampleCount * 2;
    std::string bytes;
    const auto u32 = [&bytes](uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    const auto u16 = [&bytes](uint16_t value) {
        bytes.push_back(static_cast<char>(value & 0xFF));
        bytes.push_back(static_cast<char>(value >> 8));
    };
    bytes += "RIFF";
    u32(36 + dataBytes);
    bytes += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(sampleRate);
    u32(sampleRate * 2);
    u16(2);
    u16(16);
    bytes += "data";
    u32(dataBytes);
    bytes.append(dataBytes, '\0');
    return bytes;
}

// A WAV of silence, 64 samples unless told; returns its path.
inline std::string writeWav(const TempFolder& folder, const std::string& name, uint32_t sampleRate = 22050,
                            uint32_t sampleCount = 64) {
    return folder.write(name, silentWavBytes(sampleRate, sampleCount));
}
