// A collision layer file, read, asked about a few circles and rays, and written back.

#include "fuzz/fuzz_support.h"
#include "game/world/collision_layer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    untilProgramEnd([&] {
        ReadStream stream = streamOf(data, size);
        const auto layer = CollisionLayer::Load(stream);
        float dx = 0, dy = 0, hx = 0, hy = 0;
        layer->PushOut(10, 20, 30, dx, dy);
        layer->Touches(-5, 7, 12);
        layer->Raycast(0, 0, 500, 300, hx, hy);
        layer->RemoveNear(0, 0, 50);
        WriteBuffer written;
        layer->Save(written);
    });
    return 0;
}
