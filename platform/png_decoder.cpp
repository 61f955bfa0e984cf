#include <png.h>

#include <cstdint>
#include <cstring>

#include "platform/image_decoders.h"

namespace {

constexpr size_t signatureSize = 8;
constexpr size_t chunkHeaderSize = 8;  // length and type
constexpr size_t chunkFrameSize = 12;  // length, type and checksum around the data

uint32_t bigEndian32(std::string_view bytes, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// libpng allocates what a text chunk's header claims before it finds the data missing,
// so a few bytes could cost gigabytes and many seconds. Every chunk up to the end marker
// must therefore lie within the file before libpng sees it; a file cut short inside a
// chunk's length and type is left for libpng to refuse.
std::optional<std::string> chunkBeyondTheFile(std::string_view bytes) {
    size_t at = signatureSize;
    while (bytes.size() - at >= chunkHeaderSize) {
        const uint64_t length = bigEndian32(bytes, at);
        if (chunkFrameSize + length > bytes.size() - at)
            return "a PNG chunk claims " + std::to_string(length) + " bytes, more than the file holds";
        if (bytes.substr(at + 4, 4) == "IEND") break;
        at += chunkFrameSize + length;
    }
    return std::nullopt;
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
    if (std::optional<std::string> reason = chunkBeyondTheFile(bytes)) return refuse(whyNot, std::move(*reason));
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return refuse(whyNot, libpngFailure(image.message));
    image.format = PNG_FORMAT_RGBA;
    if (std::optional<std::string> reason = oversizedImage(image.width, image.height)) {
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
