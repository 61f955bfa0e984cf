#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A bitmap in memory: RGBA, 8 bits a channel, rows top to bottom. Nothing here touches
// the display, so the loading threads decode and resize pixmaps while the game draws.
struct Pixmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAABBGGRR, so the bytes in memory are R, G, B, A
};

// Image flags: how an image's pixels are drawn. They live beside the pixels because the
// GL textures, which know nothing of images, follow them as well.
constexpr int imageMaskFlag = 1;
constexpr int imageFilterFlag = 2;
constexpr int imageMipmapFlag = 4;

// PNG or JPEG by content; nothing for any other file or a decoder error.
std::optional<Pixmap> LoadPixmap(const std::string& path);
Pixmap ResizePixmap(const Pixmap& source, int width, int height);

// Decoders from memory. A malformed or truncated file gives nothing, and says why in
// `whyNot` when the caller asks; neither library may print or end the program on bad
// input. Pictures larger than image_size_limit.h allows are refused.
bool looksLikePng(std::string_view bytes);
bool looksLikeJpeg(std::string_view bytes);
std::optional<Pixmap> decodePng(std::string_view bytes, std::string* whyNot = nullptr);
std::optional<Pixmap> decodeJpeg(std::string_view bytes, std::string* whyNot = nullptr);
