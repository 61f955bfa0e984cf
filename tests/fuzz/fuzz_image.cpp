// An image file loaded through the platform, whatever its name says: PNG or JPEG by content.

#include "fuzz/fuzz_support.h"
#include "platform/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = scratchFolder().write("image", bytesOf(data, size));
    untilProgramEnd([&] { LoadImage(path, imageMaskFlag); });
    return 0;
}
