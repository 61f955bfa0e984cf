#include <png.h>

#include <cstring>

#include "platform/image_decoders.h"
#include "platform/load_failure.h"

namespace {

// libpng's message while the image is still open; a read past the end is a file cut short.
void notePngFailure(const png_image& image) {
    const bool cutShort = std::strstr(image.message, "beyond end of data") != nullptr;
    setLoadFailure(cutShort ? std::string("truncated PNG image")
                            : "damaged PNG image (" + std::string(image.message) + ")");
}

}  // namespace

bool looksLikePng(std::string_view bytes) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() >= sizeof signature && std::memcmp(bytes.data(), signature, sizeof signature) == 0;
}

// libpng's simplified reader keeps its errors in png_image.message instead of printing
// them or jumping out of our frames, and converts every colour type to 8-bit RGBA.
std::optional<Pixmap> decodePng(std::string_view bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        notePngFailure(image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    if (static_cast<unsigned long long>(image.width) * image.height > maxImagePixels) {
        png_image_free(&image);
        setLoadFailure(tooLargeImage);
        return std::nullopt;
    }
    Pixmap pixmap;
    pixmap.width = static_cast<int>(image.width);
    pixmap.height = static_cast<int>(image.height);
    pixmap.pixels.resize(static_cast<size_t>(image.width) * image.height);
    const bool decoded = png_image_finish_read(&image, nullptr, pixmap.pixels.data(), 0, nullptr) != 0;
    if (!decoded) notePngFailure(image);
    png_image_free(&image);
    if (!decoded) return std::nullopt;
    return pixmap;
}
