/*
 * Reads the display's pixels and saves them through libpng's simplified writer, reporting failure
 * on stderr.
 */
#include "tools/screenshots/display_capture.h"

#include <png.h>

#include <iostream>

#include "platform/display.h"

bool writeDisplayPng(const std::string& path, int width, int height) {
    const Pixmap pixels = readDisplayPixels(0, 0, width, height);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // The pixel count must match the size; row stride 0 means packed rows.
    if (pixels.pixels.size() != static_cast<size_t>(width) * height ||
        png_image_write_to_file(&image, path.c_str(), 0, pixels.pixels.data(), 0, nullptr) == 0) {
        std::cerr << "Could not write " << path << "\n";
        return false;
    }
    return true;
}
