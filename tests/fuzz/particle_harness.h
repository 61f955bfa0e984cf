#pragma once

#include <functional>

#include "assets/folder_loaders.h"
#include "assets/graphic_pile.h"
#include "assets/particle_emitter.h"
#include "assets/pfx_info.h"
#include "fuzz/fuzz_support.h"
#include "game/asset_piles.h"
#include "platform/byte_stream.h"

// What both particle layouts' harnesses do with a file: read one definition (its images
// from the built effect images), write it in the keyword layout as the updater would, and
// play it the way the game does: one burst, then a few frames in which its particles age,
// die and set off their burst effect. However hostile its numbers, a definition must come
// through quickly and within bounded memory. The definition is alone in the list, so its
// burst effect and members can only name itself (any other name ends the program); among
// the built effects every dying particle's lookup would cost many times more.

inline void setUpParticleHarness() {
    pfxGraphics = GraphicPile::Create();
    loadImageDir(TALVORIC_BUILD_DIR "/Data/PNG PFX Graphics", *pfxGraphics);
    pfxInfos.emplace();
}

// The list is emptied after each input, so that an input frees all it allocated
// (libFuzzer runs an input a second time, to look for leaks, when it does not).
inline void playParticleFile(const uint8_t* data, size_t size, const std::function<PfxInfoRef(ReadStream&)>& read) {
    untilProgramEnd([&] {
        ReadStream stream = streamOf(data, size);
        const PfxInfoRef definition = read(stream);
        WriteBuffer written;
        definition->Write(written);
        auto emitter = ParticleEmitter::Create();
        emitter->Burst(definition, 100, 100, 45);
        for (int frame = 0; frame < 2; ++frame) emitter->Update(0.25f);
    });
    pfxInfos->clear();
}
