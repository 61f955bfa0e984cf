// A ship-type file, read as the loader reads each one.

#include "fuzz/fuzz_support.h"
#include "game/world/ship_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    untilProgramEnd([&] {
        ReadStream stream = streamOf(data, size);
        shipinfo::Load(stream);
    });
    shipInfos.clear();
    return 0;
}
