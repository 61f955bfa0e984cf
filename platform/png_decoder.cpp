#include <png.h>

#include <cstdint>
#include <cstring>
#include <iterator>

#include "platform/image_size_limit.h"
#include "platform/pixmap.h"

namespace {

constexpr size_t signatureSize = 8;
constexpr size_t chunkHeaderSize = 8;  // length and type
constexpr size_t chunkFrameSize = 12;  // length, type and checksum around the data

uint32_t bigEndian32(std::string_view bytes, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// What the chunks before the end marker hold, or why they cannot be read.
struct ChunkWalk {
    std::optional<std::string> fault;
    uint64_t imageDataBytes = 0;  // the compressed picture, over all its data chunks
};

// libpng allocates what a text chunk's header claims before it finds the data missing,
// so a few bytes could cost gigabytes and many seconds. Every chunk up to the end marker
// must therefore lie within the file before libpng sees it; a file cut short inside a
// chunk's length and type is left for libpng to refuse. The header chunk must come
// first, as the format requires: libpng lets a private chunk stand before it, and the
// size checks below read the header at its fixed place.
ChunkWalk walkChunks(std::string_view bytes) {
    ChunkWalk walk;
    size_t at = signatureSize;
    while (bytes.size() - at >= chunkHeaderSize) {
        const uint64_t length = bigEndian32(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (at == signatureSize && type != "IHDR") {
            walk.fault = "damaged PNG image (the first chunk is not IHDR)";
            break;
        }
        if (chunkFrameSize + length > bytes.size() - at) {
            walk.fault = "a PNG chunk claims " + std::to_string(length) + " bytes, more than the file holds";
            break;
        }
        if (type == "IEND") break;
        if (type == "IDAT") walk.imageDataBytes += length;
        at += chunkFrameSize + length;
    }
    return walk;
}

// Deflate expands its input at most 1032 times, so the picture's data chunks bound the
// rows they can carry. The bound counts the pixels' bits alone, without the filter byte
// of each row, which holds for interlaced pictures too. The walk has found the header
// first and libpng has checked it, so its size, depth and colour type are those below.
std::optional<std::string> moreThanTheDataHolds(std::string_view bytes, uint64_t imageDataBytes) {
    constexpr uint64_t maxDeflateRatio = 1032;
    constexpr size_t headerData = signatureSize + chunkHeaderSize;
    const uint64_t width = bigEndian32(bytes, headerData), height = bigEndian32(bytes, headerData + 4);
    const uint64_t bitDepth = static_cast<unsigned char>(bytes[headerData + 8]);
    const unsigned colourType = static_cast<unsigned char>(bytes[headerData + 9]);
    // Samples per pixel by colour type: grey, -, RGB, palette index, grey and alpha, -, RGBA.
    static const uint64_t samples[] = {1, 0, 3, 1, 2, 0, 4};
    const uint64_t pixelBits = bitDepth * (colourType < std::size(samples) ? samples[colourType] : 4);
    if (width * height * pixelBits / 8 <= imageDataBytes * maxDeflateRatio) return std::nullopt;
    return declaresMoreThan(width, height,
                            "its " + std::to_string(imageDataBytes) + " bytes of compressed data can hold");
}

// libpng's own message, in the words a player reads beside the file's name.
std::string libpngFailure(const char* message) {
    if (std::strstr(message, "beyond end of data")) return "truncated PNG image";
    return "damaged PNG image (" + std::string(message) + ")";
}

std::optional<Pixmap> refuse(std::string* whyNot, std::string reason) {
    if (whyNot) *whyNot = std::move(reason);
    return std::nullopt;
}

}  // namespace

bool looksLikePng(std::string_view bytes) {
    static const unsigned char signature[signatureSize] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() >= signatureSize && std::memcmp(bytes.data(), signature, signatureSize) == 0;
}

// libpng's simplified reader keeps its errors in png_image.message instead of printing
// them or jumping out of our frames, and converts every colour type to 8-bit RGBA.
std::optional<Pixmap> decodePng(std::string_view bytes, std::string* whyNot) {
    if (!looksLikePng(bytes)) return refuse(whyNot, "not a PNG image");
    ChunkWalk chunks = walkChunks(bytes);
    if (chunks.fault) return refuse(whyNot, std::move(*chunks.fault));
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return refuse(whyNot, libpngFailure(image.message));
    image.format = PNG_FORMAT_RGBA;
    std::optional<std::string> reason = oversizedImage(image.width, image.height);
    if (!reason) reason = moreThanTheDataHolds(bytes, chunks.imageDataBytes);
    if (reason) {
        png_image_free(&image);
        return refuse(whyNot, std::move(*reason));
    }
    Pixmap pixmap;
    pixmap.width = static_cast<int>(image.width);
    pixmap.height = static_cast<int>(image.height);
    pixmap.pixels.resize(static_cast<size_t>(image.width) * image.height);
    const bool decoded = png_image_finish_read(&image, nullptr, pixmap.pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    if (!decoded) return refuse(whyNot, libpngFailure(image.message));
    return pixmap;
}
