#include <cstdio>
#include <csetjmp>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#include "platform/image_decoders.h"
#include "platform/load_failure.h"

namespace {

// libjpeg's own error handler prints and calls exit(); ours jumps back to the decoder
// and stays silent, and it remembers a premature end of data, which libjpeg would
// otherwise only warn about while filling the rest of the picture with grey.
struct QuietErrors {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
    bool truncated = false;
};

[[noreturn]] void jumpOut(j_common_ptr info) {
    std::longjmp(reinterpret_cast<QuietErrors*>(info->err)->escape, 1);
}

void noteWarning(j_common_ptr info, int level) {
    auto* errors = reinterpret_cast<QuietErrors*>(info->err);
    if (level < 0 && errors->manager.msg_code == JWRN_JPEG_EOF) errors->truncated = true;
}

void discardMessage(j_common_ptr) {}

// Kept apart from any object with a destructor: the jump may land here from inside libjpeg.
bool decodeInto(jpeg_decompress_struct& info, QuietErrors& errors, std::string_view bytes, Pixmap& pixmap) {
    if (setjmp(errors.escape)) {
        setLoadFailure(errors.truncated ? "truncated JPEG image" : "damaged JPEG image");
        return false;
    }
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    if (static_cast<unsigned long long>(info.output_width) * info.output_height > maxImagePixels) {
        setLoadFailure(tooLargeImage);
        return false;
    }
    pixmap.width = static_cast<int>(info.output_width);
    pixmap.height = static_cast<int>(info.output_height);
    pixmap.pixels.resize(static_cast<size_t>(info.output_width) * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(pixmap.pixels.data() + size_t{info.output_scanline} * info.output_width);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    if (errors.truncated) setLoadFailure("truncated JPEG image");
    return !errors.truncated;
}

}  // namespace

bool looksLikeJpeg(std::string_view bytes) {
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}

std::optional<Pixmap> decodeJpeg(std::string_view bytes) {
    jpeg_decompress_struct info;
    QuietErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jumpOut;
    errors.manager.emit_message = noteWarning;
    errors.manager.output_message = discardMessage;
    jpeg_create_decompress(&info);
    Pixmap pixmap;
    const bool decoded = decodeInto(info, errors, bytes, pixmap);
    jpeg_destroy_decompress(&info);
    if (!decoded) return std::nullopt;
    return pixmap;
}
