#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "assets/particle_emitter.h"
#include "assets/pfx_info.h"
#include "fuzz/fuzz_support.h"
#include "platform/byte_stream.h"

// What both particle layouts' harnesses do with a file: read one definition among the
// built effects (so that its burst effect and members can name them), write it in the
// keyword layout as the updater would, and play it the way the game does: one burst, then
// a few frames in which its particles age, die and set off their own effects. However
// hostile its numbers, a definition must come through quickly and within bounded memory.
class ParticleHarness {
public:
    using Reader = std::function<PfxInfoRef(ReadStream&)>;

    ParticleHarness() {
        loadBuiltContent();
        builtEffects_ = pfxInfos;
    }

    // The list is put back after each input, so that an input frees all it allocated
    // (libFuzzer runs an input a second time, to look for leaks, when it does not).
    void play(const uint8_t* data, size_t size, const Reader& read) const {
        untilProgramEnd([&] {
            ReadStream stream = streamOf(data, size);
            const PfxInfoRef definition = read(stream);
            WriteBuffer written;
            definition->Write(written);
            auto emitter = ParticleEmitter::Create();
            emitter->Burst(definition, 100, 100, 45);
            for (int frame = 0; frame < 2; ++frame) emitter->Update(0.25f);
        });
        pfxInfos = builtEffects_;
    }

private:
    std::optional<std::vector<PfxInfoRef>> builtEffects_;
};
