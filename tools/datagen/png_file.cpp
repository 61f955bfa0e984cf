/*
 * Writes a Canvas as an 8-bit, non-interlaced RGBA PNG. writePng converts the canvas to bytes,
 * opens the file and calls encode, then always closes the file. An open failure, an encode failure
 * or a close failure ends the process through failWriting.
 */
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "canvas.h"
#include "output_file.h"

namespace {

// libpng reports errors by longjmp, so this part holds no object with a destructor.
bool encode(std::FILE* file, int width, int height, const uint8_t* rgba) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns nonzero when libpng jumps back after an error. The structs are then destroyed
    // and encode reports false.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Each row is width * 4 bytes into the buffer; for example, row 2 of a 512-wide image
        // starts at byte 4096.
        png_write_row(png, rgba + static_cast<size_t>(y) * width * 4);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

void writePng(const std::string& path, const Canvas& canvas) {
    const std::vector<uint8_t> rgba = canvas.rgba8();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) failWriting(path, "cannot create the file");
    const bool encoded = encode(file, canvas.width(), canvas.height(), rgba.data());
    if (std::fclose(file) != 0 || !encoded) failWriting(path, "PNG encoding failed");
}
