#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/asset_loader.h"
#include "platform/byte_stream.h"
#include "platform/program.h"
#include "support/temp_folder.h"

// What the harnesses share. Every harness turns the program's end into an exception:
// ending the program is what the game does, on purpose, for some bad content (a missing
// effect or image), so it is no finding; a crash, a hang, a leak or undefined behaviour is.

inline std::string bytesOf(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline ReadStream streamOf(const uint8_t* data, size_t size) { return ReadStream(bytesOf(data, size)); }

// Runs one input through `read`, taking a deliberate end of the program as a normal outcome.
template <typename Read>
void untilProgramEnd(Read&& read) {
    setProgramEndThrows(true);
    try {
        read();
    } catch (const ProgramEnded&) {
    }
}

// A folder of the harness's own for the readers that take a path, removed at exit.
inline TempFolder& scratchFolder() {
    static TempFolder folder;
    return folder;
}

// The built content's images, sounds, effects and ship types, for harnesses whose readers
// look things up in them; no loading screens are drawn.
inline void loadBuiltContent() {
    AssetLoader::drawScreen = [](const std::string&, const ImageRef&, int, int) {};
    AssetLoader::LoadAssets(TALVORIC_BUILD_DIR "/Data", 0);
}
