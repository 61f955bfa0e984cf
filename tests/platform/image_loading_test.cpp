/*
 * Tests the decoding of PNG and JPEG bytes into a `Pixmap` whose 32-bit pixels hold red in the
 * lowest byte and alpha in the highest. It covers loading by content through `LoadPixmap` and
 * `LoadImage`, and the reason left in `lastLoadFailure` on a refusal. Helpers encode real pictures
 * in memory with libpng's simplified API and libjpeg, then patch chunks, checksums or frame sizes
 * to make damaged or hostile inputs. Under the sanitizers an allocation counter checks that
 * hostile headers are refused cheaply. `ResizePixmap`, the image flags and the image handle are
 * tested last.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <jpeglib.h>

#include "platform/file_bytes.h"
#include "platform/image.h"
#include "platform/load_failure.h"
#include "platform/pixmap.h"
#include "support/allocation_counter.h"
#include "support/platform_state.h"
#include "support/temp_folder.h"

namespace {

uint32_t rgba(int red, int green, int blue, int alpha = 255) {
    // For example `rgba(0, 255, 0, 128)` is `0x8000FF00`: green lands in bits 8 to 15 and alpha in
    // the top byte.
    return uint32_t(red) | uint32_t(green) << 8 | uint32_t(blue) << 16 | uint32_t(alpha) << 24;
}

// `format` is one of libpng's simplified formats; `bytes` holds the pixels in it.
std::string encodePng(int width, int height, uint32_t format, const std::vector<uint8_t>& bytes) {
    png_image image;
    // libpng's simplified API needs the `png_image` zeroed before its version and size are filled
    // in.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = uint32_t(width);
    image.height = uint32_t(height);
    image.format = format;
    png_alloc_size_t size = 0;
    // With a null buffer this call only reports the size needed. The second call writes into a
    // buffer of that size, and `resize` trims it to the bytes actually used.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, bytes.data(), 0, nullptr));
    std::string encoded(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&image, encoded.data(), &size, 0, bytes.data(), 0, nullptr));
    encoded.resize(size);
    return encoded;
}

std::string encodeJpeg(int width, int height, int components, const std::vector<uint8_t>& bytes,
                       bool progressive = false) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // `jpeg_mem_dest` allocates the output buffer and grows it as needed; it is released with
    // `free` once copied into the string.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    // One component is encoded as grey and any other count as RGB. Quality 100 keeps decoded
    // values close enough for the tolerances below.
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // Row `next_scanline` starts `width * components` bytes per row into `bytes`. The cast
        // only drops `const` for libjpeg's row type, since input rows are read, not written.
        JSAMPROW row = const_cast<JSAMPROW>(bytes.data() + size_t(info.next_scanline) * width * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string encoded(reinterpret_cast<char*>(buffer), size);
    std::free(buffer);
    return encoded;
}

// Bitwise reflected CRC-32, the checksum PNG puts after each chunk. `0 - (crc & 1)` is all ones
// when the low bit is set and zero otherwise, so the polynomial is XORed in only then. The
// register starts at all ones and is inverted at the end.
uint32_t crc32Of(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

std::string bigEndian(uint32_t value, int bytes) {
    std::string text;
    // Most significant byte first: `bigEndian(1, 4)` gives the bytes 00 00 00 01.
    for (int i = bytes - 1; i >= 0; --i) text += static_cast<char>(value >> (8 * i) & 0xFF);
    return text;
}

// One PNG chunk, checksum and all.
std::string pngChunk(const std::string& type, const std::string& data) {
    // A chunk is the length of its data, then its type, its data and a CRC taken over type and
    // data but not over the length.
    return bigEndian(uint32_t(data.size()), 4) + type + data + bigEndian(crc32Of(type + data), 4);
}

// `png` with a private chunk holding `data` between its signature and its header.
std::string withChunkBeforeHeader(const std::string& png, const std::string& data) {
    // The first 8 bytes are the PNG signature, so the new chunk goes just before the header chunk.
    return png.substr(0, 8) + pngChunk("prVt", data) + png.substr(8);
}

// Four RGBA pixels: opaque red, half-transparent green, fully transparent blue and opaque (10, 20,
// 30).
const std::vector<uint8_t> twoByTwoRgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 255};

class ImageLoading : public ::testing::Test {
protected:
    TempFolder folder;
};

TEST_F(ImageLoading, PngKeepsEveryPixelAndItsAlpha) {
    const std::string path = folder.write("picture.png", encodePng(2, 2, PNG_FORMAT_RGBA, twoByTwoRgba));
    const std::optional<Pixmap> pixmap = LoadPixmap(path);
    ASSERT_TRUE(pixmap);
    EXPECT_EQ(pixmap->width, 2);
    EXPECT_EQ(pixmap->height, 2);
    // Alpha is kept unpremultiplied: the fully transparent pixel still has its blue.
    EXPECT_EQ(pixmap->pixels,
              (std::vector<uint32_t>{rgba(255, 0, 0), rgba(0, 255, 0, 128), rgba(0, 0, 255, 0), rgba(10, 20, 30)}));
}

TEST_F(ImageLoading, GreyPngBecomesOpaqueRgba) {
    const std::string path = folder.write("grey.png", encodePng(3, 1, PNG_FORMAT_GRAY, {0, 100, 255}));
    const std::optional<Pixmap> pixmap = LoadPixmap(path);
    ASSERT_TRUE(pixmap);
    // Each grey level is copied into red, green and blue, and alpha is set to 255.
    EXPECT_EQ(pixmap->pixels, (std::vector<uint32_t>{rgba(0, 0, 0), rgba(100, 100, 100), rgba(255, 255, 255)}));
}

TEST_F(ImageLoading, JpegDecodesColourAndGrey) {
    std::vector<uint8_t> colour;
    for (int i = 0; i < 16 * 16; ++i) colour.insert(colour.end(), {200, 100, 50});
    const std::optional<Pixmap> decoded = LoadPixmap(folder.write("colour.jpg", encodeJpeg(16, 16, 3, colour)));
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width, 16);
    ASSERT_EQ(decoded->height, 16);
    for (const uint32_t pixel : decoded->pixels) {
        // JPEG is lossy even at quality 100, so each channel is allowed a small error.
        EXPECT_NEAR(int(pixel & 0xFF), 200, 3);
        EXPECT_NEAR(int(pixel >> 8 & 0xFF), 100, 3);
        EXPECT_NEAR(int(pixel >> 16 & 0xFF), 50, 3);
        EXPECT_EQ(pixel >> 24, 255u);
    }
    const std::optional<Pixmap> grey =
        LoadPixmap(folder.write("grey.jpg", encodeJpeg(8, 8, 1, std::vector<uint8_t>(64, 77))));
    ASSERT_TRUE(grey);
    EXPECT_NEAR(int(grey->pixels[0] & 0xFF), 77, 2);
    // A grey JPEG decodes with red equal to blue.
    EXPECT_EQ(grey->pixels[0] & 0xFF, grey->pixels[0] >> 16 & 0xFF);
}

// `jpeg` with a few bytes that belong to no segment just before its last `marker`.
std::string withStrayBytesBefore(const std::string& jpeg, const std::string& marker) {
    // `rfind` takes the last occurrence. In a progressive picture the last scan marker lies after
    // earlier scans, which puts the stray bytes between scans.
    const size_t at = jpeg.rfind(marker);
    EXPECT_NE(at, std::string::npos) << "no such marker";
    return jpeg.substr(0, at) + std::string("\x00\x1b\x2c\x00\x3d", 5) + jpeg.substr(at);
}

// Bytes between segments are padding, not damage: the picture is the one without them.
TEST_F(ImageLoading, JpegWithStrayBytesBeforeAMarkerLoadsWhole) {
    std::vector<uint8_t> colour, grey;
    for (int i = 0; i < 24 * 16; ++i) {
        colour.insert(colour.end(), {uint8_t(i * 7), uint8_t(255 - i), uint8_t(i % 24 * 10)});
        grey.push_back(uint8_t(i % 24 * 10));
    }
    const std::string endOfImage = "\xff\xd9", startOfScan = "\xff\xda";
    const struct {
        const char* name;
        std::string clean;
        // A reference to the marker strings above, which outlive the array.
        const std::string& before;
    } cases[] = {
        {"baseline, before the end marker", encodeJpeg(24, 16, 3, colour), endOfImage},
        {"baseline grey, before the scan", encodeJpeg(24, 16, 1, grey), startOfScan},
        {"progressive, before the end marker", encodeJpeg(24, 16, 3, colour, true), endOfImage},
        {"progressive, between its scans", encodeJpeg(24, 16, 3, colour, true), startOfScan},
    };
    for (const auto& c : cases) {
        // The picture decoded from the unpadded bytes is what the padded file must match exactly.
        const std::optional<Pixmap> clean = decodeJpeg(c.clean);
        ASSERT_TRUE(clean) << c.name;
        // Clearing the reason first means any message printed on failure comes from this load.
        setLoadFailure("");
        const std::string path = folder.write("padded.jpg", withStrayBytesBefore(c.clean, c.before));
        const std::optional<Pixmap> padded = LoadPixmap(path);
        ASSERT_TRUE(padded) << c.name << ": " << lastLoadFailure();
        EXPECT_EQ(padded->width, 24) << c.name;
        EXPECT_EQ(padded->pixels, clean->pixels) << c.name;
    }
}

TEST_F(ImageLoading, TypeComesFromContentNotName) {
    const std::string path = folder.write("really_a_png.jpg", encodePng(2, 2, PNG_FORMAT_RGBA, twoByTwoRgba));
    // The `.jpg` name does not stop PNG content from loading.
    EXPECT_TRUE(LoadImage(path));
}

TEST_F(ImageLoading, DamagedOrForeignFilesGiveNoImage) {
    const std::string png = encodePng(2, 2, PNG_FORMAT_RGBA, twoByTwoRgba);
    const std::vector<uint8_t> sixteenRgba(4 * 4 * 4, 120);
    std::string badCrc = png;
    badCrc[png.find("IDAT") + 6] ^= 0x55;  // inside the compressed data: its checksum no longer matches
    std::vector<uint8_t> colour(32 * 32 * 3, 90);
    const std::string jpeg = encodeJpeg(32, 32, 3, colour);
    // Halfway between the start-of-scan marker and the end of the file.
    const size_t scanMiddle = (jpeg.find("\xff\xda") + jpeg.size()) / 2;  // inside the coded picture
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;  // how lastLoadFailure begins
    } cases[] = {
        {"truncated.png", png.substr(0, png.size() / 2), "truncated PNG image"},
        {"signature_only.png", png.substr(0, 8), "truncated PNG image"},
        {"bad_checksum.png", badCrc, "damaged PNG image ("},
        {"chunk_before_header.png", withChunkBeforeHeader(encodePng(4, 4, PNG_FORMAT_RGBA, sixteenRgba), "note"),
         "damaged PNG image (the first chunk is not IHDR)"},
        {"truncated.jpg", jpeg.substr(0, jpeg.size() / 2), "truncated JPEG image"},
        {"header_only.jpg", jpeg.substr(0, 3), "truncated JPEG image"},
        {"cut_short_but_ended.jpg", jpeg.substr(0, scanMiddle) + "\xff\xd9",
         "damaged JPEG image (Corrupt JPEG data: premature end of data segment)"},
        {"picture.gif", std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13), "not a PNG or JPEG image"},
        {"empty.png", "", "not a PNG or JPEG image"},
        {"text.png", "not a picture", "not a PNG or JPEG image"},
    };
    for (const auto& entry : cases) {
        const std::string path = folder.write(entry.name, entry.bytes);
        // Cleared on each pass, so a reason left by an earlier case cannot satisfy this one.
        setLoadFailure("");
        EXPECT_FALSE(LoadPixmap(path)) << entry.name;
        EXPECT_TRUE(lastLoadFailure().starts_with(entry.reason)) << entry.name << ": " << lastLoadFailure();
        // `LoadImage` refuses the same bytes that `LoadPixmap` refuses.
        EXPECT_EQ(LoadImage(path), nullptr) << entry.name;
    }
    EXPECT_EQ(LoadImage(folder / "missing.png"), nullptr);
    // A missing file and a folder each get their own reason instead of a decoding error.
    EXPECT_EQ(lastLoadFailure(), "no such file");
    EXPECT_EQ(LoadImage(folder.path()), nullptr);
    EXPECT_EQ(lastLoadFailure(), "a folder, not a file");
}

TEST_F(ImageLoading, AFileLargerThanAnyRealImageIsRefusedUnread) {
    const std::string path = folder.write("huge.png", encodePng(2, 2, PNG_FORMAT_RGBA, twoByTwoRgba));
    std::filesystem::resize_file(path, largestImageOrSoundFile + 1);  // sparse: no disk used
    setLoadFailure("");
    EXPECT_FALSE(LoadPixmap(path));
    // Refused by file size alone, one byte over `largestImageOrSoundFile`, before any decoding.
    EXPECT_EQ(lastLoadFailure(), "larger than 64 MiB; not read");
}

// A text chunk whose header claims 2 GiB, right after a valid header: 42 bytes in all.
std::string pngWithAHugeChunk() {
    const std::string png = encodePng(16, 16, PNG_FORMAT_RGBA, std::vector<uint8_t>(16 * 16 * 4, 9));
    // Keeps everything before the length field of the first `IDAT`, then appends a length of
    // 0x7FFFFFFF, the type `tEXt` and a single data byte.
    return png.substr(0, png.find("IDAT") - 4) + std::string("\x7f\xff\xff\xff", 4) + "tEXtx";
}

// A small grey picture whose header, checksum mended, claims `side` x `side` pixels.
std::string pngClaimingSquare(uint32_t side) {
    std::string encoded = encodePng(16, 16, PNG_FORMAT_GRAY, std::vector<uint8_t>(16 * 16, 200));
    const size_t header = encoded.find("IHDR");
    // `IHDR` data starts 4 bytes after its type, and its first 8 bytes are width and height.
    encoded.replace(header + 4, 8, bigEndian(side, 4) + bigEndian(side, 4));
    // The CRC sits after the 13 data bytes, at `header + 17`, and covers the 4 type bytes plus
    // those 13, which is 17 bytes from `header`.
    encoded.replace(header + 17, 4, bigEndian(crc32Of(std::string_view(encoded).substr(header, 17)), 4));
    return encoded;
}

// A small grey picture whose frame header claims `side` x `side` pixels.
std::string jpegClaimingSquare(uint16_t side, bool progressive) {
    std::string encoded = encodeJpeg(8, 8, 1, std::vector<uint8_t>(64, 128), progressive);
    // Baseline frames use one start-of-frame marker and progressive frames another. After the
    // marker's 2 bytes, the length's 2 and the precision's 1 come height and then width, at offset
    // 5.
    const size_t frame = encoded.find(progressive ? "\xff\xc2" : "\xff\xc0");
    encoded.replace(frame + 5, 4, bigEndian(side, 2) + bigEndian(side, 2));
    return encoded;
}

// A hostile header must not cost the memory or time it asks for: refused before anything
// of its claimed size is allocated, whether it claims more than any picture may have or
// more than its few bytes of compressed data could ever describe.
TEST(HostileImages, AreRefusedBeforeAllocatingWhatTheyClaim) {
    if (!allocation_counter::available()) GTEST_SKIP() << "allocations are counted only under the sanitizers";
    const std::string tinyPng = pngClaimingSquare(8000);
    // Takes only the low byte of the `IDAT` length field as that chunk's size, which assumes the
    // flat 16 x 16 picture compresses to under 256 bytes.
    const size_t tinyPngData = size_t{static_cast<unsigned char>(tinyPng[tinyPng.find("IDAT") - 1])};
    const struct {
        const char* name;
        std::function<std::optional<Pixmap>(std::string_view, std::string*)> decode;
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"huge chunk", decodePng, pngWithAHugeChunk(), "a PNG chunk claims 2147483647 bytes, more than the file holds"},
        {"huge progressive", decodeJpeg, jpegClaimingSquare(30000, true),
         "the image declares 30000 x 30000 pixels, more than 67108864"},
        {"PNG larger than its data", decodePng, tinyPng,
         "the image declares 8000 x 8000 pixels, more than its " + std::to_string(tinyPngData) +
             " bytes of compressed data can hold"},
        // A private chunk where the header belongs, shaped like the header of a 1 x 1 picture.
        {"PNG with a decoy before its header", decodePng,
         withChunkBeforeHeader(tinyPng, bigEndian(1, 4) + bigEndian(1, 4) + std::string("\x08\0\0\0\0", 5)),
         "damaged PNG image (the first chunk is not IHDR)"},
        {"baseline JPEG larger than its scan", decodeJpeg, jpegClaimingSquare(8000, false),
         "the image declares 8000 x 8000 pixels, more than its scans can hold"},
        {"progressive JPEG larger than its scans", decodeJpeg, jpegClaimingSquare(8000, true),
         "the image declares 8000 x 8000 pixels, more than its scans can hold"},
    };
    for (const auto& c : cases) {
        std::string reason;
        // Counts every byte allocated during the decode. A tenth of a mebibyte-scale budget is far
        // below what the claimed sizes would need.
        const size_t bytes = bytesAllocatedBy([&] { EXPECT_FALSE(c.decode(c.bytes, &reason)) << c.name; });
        EXPECT_LT(bytes, 1u << 20) << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
    }
}

// The bounds above must leave alone pictures that compress as far as their formats allow:
// a flat PNG near deflate's limit, flat JPEGs at a bit or two per block.
TEST(HostileImages, FlatPicturesCompressedToTheLimitStillLoad) {
    // 1024 x 1024 all-zero grey pixels compress about as far as each format allows, so the ratio
    // checks against hostile headers must still let these through.
    constexpr int side = 1024;
    const std::vector<uint8_t> flat(side * side, 0);
    const struct {
        const char* name;
        std::function<std::optional<Pixmap>(std::string_view, std::string*)> decode;
        std::string bytes;
    } cases[] = {
        {"PNG", decodePng, encodePng(side, side, PNG_FORMAT_GRAY, flat)},
        {"baseline JPEG", decodeJpeg, encodeJpeg(side, side, 1, flat)},
        {"progressive JPEG", decodeJpeg, encodeJpeg(side, side, 1, flat, true)},
    };
    for (const auto& c : cases) {
        std::string reason;
        const std::optional<Pixmap> pixmap = c.decode(c.bytes, &reason);
        ASSERT_TRUE(pixmap) << c.name << ": " << reason;
        EXPECT_EQ(pixmap->width, side) << c.name;
        EXPECT_EQ(pixmap->pixels.size(), size_t{side} * side) << c.name;
    }
}

TEST(HostileImages, DecodersSayWhyTheyRefuse) {
    const std::string png = encodePng(2, 2, PNG_FORMAT_RGBA, twoByTwoRgba);
    const std::string jpeg = encodeJpeg(32, 32, 3, std::vector<uint8_t>(32 * 32 * 3, 90));
    std::string reason;
    // Dropping the last 20 bytes leaves a chunk whose declared length runs past the end of the
    // data.
    EXPECT_FALSE(decodePng(png.substr(0, png.size() - 20), &reason));
    EXPECT_NE(reason.find("more than the file holds"), std::string::npos) << reason;
    EXPECT_FALSE(decodeJpeg(jpeg.substr(0, jpeg.size() / 2), &reason));
    EXPECT_EQ(reason, "truncated JPEG image");
    EXPECT_FALSE(decodeJpeg(jpeg.substr(0, 3), &reason));
    // `reason` is reused from the calls above, so only a non-empty reason is asked for here.
    EXPECT_FALSE(reason.empty());
}

// A 2:1 box average. The left output pixel averages red 0, 100, 0 and 100 to 50. The right one
// averages two red 200 and two blue 200 pixels, giving (100, 0, 100).
TEST(ResizePixmap, ShrinkingAveragesTheCoveredPixels) {
    Pixmap source{4, 2, {rgba(0, 0, 0), rgba(100, 0, 0), rgba(200, 0, 0), rgba(200, 0, 0),
                         rgba(0, 0, 0), rgba(100, 0, 0), rgba(0, 0, 200), rgba(0, 0, 200)}};
    const Pixmap half = ResizePixmap(source, 2, 1);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.pixels, (std::vector<uint32_t>{rgba(50, 0, 0), rgba(100, 0, 100)}));
}

// The middle outputs take a quarter and three quarters of the step from 0 to 200, which gives 50
// and 150. The end pixels keep their exact values.
TEST(ResizePixmap, GrowingBlendsNeighboursAndKeepsTheEdges) {
    const Pixmap wide = ResizePixmap(Pixmap{2, 1, {rgba(0, 0, 0), rgba(200, 200, 200)}}, 4, 1);
    ASSERT_EQ(wide.pixels.size(), 4u);
    EXPECT_EQ(wide.pixels[0], rgba(0, 0, 0));
    EXPECT_EQ(wide.pixels[1], rgba(50, 50, 50));
    EXPECT_EQ(wide.pixels[2], rgba(150, 150, 150));
    EXPECT_EQ(wide.pixels[3], rgba(200, 200, 200));
}

// Colour is weighted by alpha, so the transparent black adds nothing and the colour stays white.
// Alpha averages (0 + 255) / 2 = 127.5, rounded to 128.
TEST(ResizePixmap, TransparentPixelsDoNotDarkenTheVisibleOnes) {
    const Pixmap shrunk = ResizePixmap(Pixmap{2, 1, {rgba(0, 0, 0, 0), rgba(255, 255, 255, 255)}}, 1, 1);
    EXPECT_EQ(shrunk.pixels, (std::vector<uint32_t>{rgba(255, 255, 255, 128)}));
}

TEST(ResizePixmap, EmptySizeGivesAnEmptyPixmap) {
    // A zero width gives an empty pixmap whatever the height.
    const Pixmap none = ResizePixmap(Pixmap{1, 1, {rgba(1, 2, 3)}}, 0, 5);
    EXPECT_EQ(none.width, 0);
    EXPECT_TRUE(none.pixels.empty());
}

TEST(ImageFlags, DefaultFlagsFollowTheAutoSetting) {
    const PlatformState state;
    // By default new images get filtering and mipmaps. `SetAutoImageFlags` changes that default,
    // and flags passed to `CreateImage` override it.
    EXPECT_EQ(autoImageFlags(), imageFilterFlag | imageMipmapFlag);
    EXPECT_EQ(CreateImage(Pixmap{1, 1, {0}})->flags(), imageFilterFlag | imageMipmapFlag);
    SetAutoImageFlags(imageFilterFlag);
    EXPECT_EQ(CreateImage(Pixmap{1, 1, {0}})->flags(), imageFilterFlag);
    EXPECT_EQ(CreateImage(Pixmap{1, 1, {0}}, imageMipmapFlag)->flags(), imageMipmapFlag);
}

TEST(ImageFlags, MaskedImageHidesBlackPixels) {
    const ImageRef image = CreateImage(Pixmap{2, 1, {rgba(0, 0, 0), rgba(0, 0, 1)}}, imageMaskFlag);
    // `imageMaskFlag` makes exactly black pixels all zero and transparent. Blue 1 is not black, so
    // that pixel is kept.
    EXPECT_EQ(image->pixmap().pixels, (std::vector<uint32_t>{0u, rgba(0, 0, 1)}));
}

TEST(MidHandleImage, PutsTheHandleAtTheCentre) {
    const ImageRef image = CreateImage(Pixmap{5, 4, std::vector<uint32_t>(20)});
    EXPECT_EQ(image->handleX, 0.0f);
    MidHandleImage(*image);
    // The handle moves to half the width and height, 5 / 2 = 2.5 and 4 / 2 = 2, and the size is
    // unchanged.
    EXPECT_EQ(image->handleX, 2.5f);
    EXPECT_EQ(image->handleY, 2.0f);
    EXPECT_EQ(image->width(), 5);
    EXPECT_EQ(image->height(), 4);
}

}  // namespace
