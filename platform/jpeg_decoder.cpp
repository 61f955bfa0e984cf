#include <cstdio>
#include <csetjmp>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#include "platform/image_decoders.h"

namespace {

// libjpeg's own error handler prints and calls exit(); ours keeps the message and jumps
// back to the decoder. A premature end of data, which libjpeg would only warn about while
// filling the rest of the picture with grey, ends the decoding the same way, before the
// picture is worked out in vain.
struct QuietErrors {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
    std::string reason;
};

[[noreturn]] void jumpOut(j_common_ptr info) {
    auto* errors = reinterpret_cast<QuietErrors*>(info->err);
    char message[JMSG_LENGTH_MAX];
    errors->manager.format_message(info, message);
    errors->reason = errors->manager.msg_code == JWRN_JPEG_EOF ? std::string("truncated JPEG image")
                                                               : "damaged JPEG image (" + std::string(message) + ")";
    std::longjmp(errors->escape, 1);
}

void noteWarning(j_common_ptr info, int level) {
    auto* errors = reinterpret_cast<QuietErrors*>(info->err);
    if (level < 0 && errors->manager.msg_code == JWRN_JPEG_EOF) jumpOut(info);
}

void discardMessage(j_common_ptr) {}

// Kept apart from any object with a destructor: the jump may land here from inside libjpeg.
// The declared size is checked before decompression starts, because starting a progressive
// picture allocates its whole coefficient buffer.
bool decodeInto(jpeg_decompress_struct& info, QuietErrors& errors, std::string_view bytes, Pixmap& pixmap) {
    if (setjmp(errors.escape)) return false;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    if (std::optional<std::string> reason = oversizedImage(info.image_width, info.image_height)) {
        errors.reason = std::move(*reason);
        return false;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    pixmap.width = static_cast<int>(info.output_width);
    pixmap.height = static_cast<int>(info.output_height);
    pixmap.pixels.resize(static_cast<size_t>(info.output_width) * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(pixmap.pixels.data() + size_t{info.output_scanline} * info.output_width);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

bool looksLikeJpeg(std::string_view bytes) {
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}

std::optional<Pixmap> decodeJpeg(std::string_view bytes, std::string* whyNot) {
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
    if (decoded) return pixmap;
    if (whyNot) *whyNot = std::move(errors.reason);
    return std::nullopt;
}
