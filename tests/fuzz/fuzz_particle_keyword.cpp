// A particle file in the keyword layout, its images from the built effect images.

#include "fuzz/particle_harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setUpParticleHarness();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    playParticleFile(data, size, [](ReadStream& stream) { return PfxInfo::ReadKeyword(stream, *pfxGraphics); });
    return 0;
}
