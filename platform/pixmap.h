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
