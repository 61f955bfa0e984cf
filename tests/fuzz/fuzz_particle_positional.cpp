// A particle file in the older positional layout, read as the updater reads it: without images.

#include "fuzz/particle_harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setUpParticleHarness();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    playParticleFile(data, size, [](ReadStream& stream) { return PfxInfo::ReadOld(stream, nullptr, true); });
    return 0;
}
