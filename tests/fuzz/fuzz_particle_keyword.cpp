// A particle file in the keyword layout, its images from the built effect images.

#include "fuzz/particle_harness.h"
#include "game/asset_piles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ParticleHarness harness;
    harness.play(data, size, [](ReadStream& stream) { return PfxInfo::ReadKeyword(stream, *pfxGraphics); });
    return 0;
}
