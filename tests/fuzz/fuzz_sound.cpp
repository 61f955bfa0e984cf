// A sound file loaded through the platform: Ogg Vorbis or WAV by content, converted to
// the mixer's format.

#include "fuzz/fuzz_support.h"
#include "platform/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = scratchFolder().write("sound", bytesOf(data, size));
    untilProgramEnd([&] { LoadSound(path, 0); });
    return 0;
}
