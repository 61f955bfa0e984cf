#include <algorithm>
#include <cstdio>
#include <csetjmp>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "platform/image_size_limit.h"
#include "platform/pixmap.h"

namespace {

// libjpeg's own error handler prints and calls exit(); ours keeps the message and jumps
// back to the decoder. Data that libjpeg finds corrupt or cut short, which it would only
// warn about while filling the rest of the picture with grey, ends the decoding the same
// way, before the picture is worked out in vain.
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

// The warnings that mean the data is damaged or missing; the others leave a usable
// picture: an unknown JFIF revision or colour transform code, and stray bytes between
// segments (often before the end marker, as cameras and editors write them), which
// libjpeg passes over without losing a pixel.
bool isDamage(int code) {
    static const int damage[] = {JWRN_JPEG_EOF,       JWRN_HIT_MARKER,     JWRN_HUFF_BAD_CODE,
                                 JWRN_ARITH_BAD_CODE, JWRN_MUST_RESYNC,    JWRN_NOT_SEQUENTIAL,
                                 JWRN_BOGUS_PROGRESSION};
    return std::find(std::begin(damage), std::end(damage), code) != std::end(damage);
}

void noteWarning(j_common_ptr info, int level) {
    auto* errors = reinterpret_cast<QuietErrors*>(info->err);
    if (level < 0 && isDamage(errors->manager.msg_code)) jumpOut(info);
}

void discardMessage(j_common_ptr) {}

// One scan as the file lays it out: which components it codes, whether it codes their
// DC coefficients and how many bytes of entropy-coded data follow its header.
struct Scan {
    std::vector<int> componentIds;
    bool codesDc = false;
    size_t dataBytes = 0;
};

constexpr unsigned char markerStart = 0xFF, startOfScan = 0xDA, endOfImage = 0xD9;

bool isStandaloneMarker(unsigned char code) { return code == 0x01 || (code >= 0xD0 && code <= 0xD8); }

// The entropy-coded data runs up to the first marker other than a stuffed zero or a
// restart marker.
size_t scanDataEnd(std::string_view bytes, size_t at) {
    for (; at + 1 < bytes.size(); ++at) {
        if (static_cast<unsigned char>(bytes[at]) != markerStart) continue;
        const unsigned char next = static_cast<unsigned char>(bytes[at + 1]);
        if (next != 0 && !(next >= 0xD0 && next <= 0xD7)) return at;
    }
    return bytes.size();
}

// Every scan of the file, walked marker by marker from the start of the image. The walk
// stops at the end-of-image marker or where the file ends; bytes between segments are
// passed over as libjpeg passes over them.
std::vector<Scan> scansOf(std::string_view bytes) {
    std::vector<Scan> scans;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    size_t at = 2;
    while (at + 1 < bytes.size()) {
        if (byte(at) != markerStart || byte(at + 1) == markerStart) {
            ++at;
            continue;
        }
        const unsigned char code = byte(at + 1);
        at += 2;
        if (code == endOfImage) break;
        if (isStandaloneMarker(code)) continue;
        if (at + 2 > bytes.size()) break;
        const size_t segmentEnd = at + (size_t{byte(at)} << 8 | byte(at + 1));
        if (code == startOfScan && at + 3 <= bytes.size()) {
            Scan scan;
            const size_t count = byte(at + 2), selection = at + 3 + 2 * count;
            for (size_t i = 0; i < count && at + 3 + 2 * i < bytes.size(); ++i)
                scan.componentIds.push_back(byte(at + 3 + 2 * i));
            scan.codesDc = selection < bytes.size() && byte(selection) == 0;
            const size_t dataStart = std::min(segmentEnd, bytes.size());
            at = scanDataEnd(bytes, dataStart);
            scan.dataBytes = at - dataStart;
            scans.push_back(std::move(scan));
        } else {
            at = segmentEnd;
        }
    }
    return scans;
}

bool scanCodes(const Scan& scan, const jpeg_component_info& component) {
    return std::find(scan.componentIds.begin(), scan.componentIds.end(), component.component_id) !=
           scan.componentIds.end();
}

// Every component needs its DC coefficients, and with Huffman coding every DC
// coefficient, first or refined, takes at least one bit of its scan. A picture whose
// scans leave a component out, or are too short for the blocks they code, cannot be
// what the header declares. Arithmetic coding can spend far less than a bit on a block,
// so there only the missing components count.
bool scansHoldThePicture(const jpeg_decompress_struct& info, const std::vector<Scan>& scans) {
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& component = info.comp_info[c];
        if (std::none_of(scans.begin(), scans.end(),
                         [&](const Scan& scan) { return scan.codesDc && scanCodes(scan, component); }))
            return false;
    }
    if (info.arith_code) return true;
    return std::all_of(scans.begin(), scans.end(), [&](const Scan& scan) {
        if (!scan.codesDc) return true;
        unsigned long long blocks = 0;
        for (int c = 0; c < info.num_components; ++c)
            if (scanCodes(scan, info.comp_info[c]))
                blocks += static_cast<unsigned long long>(info.comp_info[c].width_in_blocks) *
                          info.comp_info[c].height_in_blocks;
        return blocks <= 8ull * scan.dataBytes;
    });
}

// Kept apart from any object with a destructor: the jump may land here from inside libjpeg.
// The declared size is checked against the limit and the scans before decompression
// starts, because starting a progressive picture allocates its whole coefficient buffer.
bool decodeInto(jpeg_decompress_struct& info, QuietErrors& errors, std::string_view bytes, Pixmap& pixmap) {
    if (setjmp(errors.escape)) return false;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    if (std::optional<std::string> reason = oversizedImage(info.image_width, info.image_height)) {
        errors.reason = std::move(*reason);
        return false;
    }
    if (!scansHoldThePicture(info, scansOf(bytes))) {
        errors.reason = declaresMoreThan(info.image_width, info.image_height, "its scans can hold");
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
