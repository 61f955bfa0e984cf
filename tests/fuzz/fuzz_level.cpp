// A level file, read and then played as a short headless mission with the built content:
// its intro taken away by a key, a minute of mission time at one second a frame (so
// that early events fire), and a few frames drawn.

#include <SDL2/SDL.h>

#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "game/frame_time.h"
#include "game/hud/hud.h"
#include "game/mission/level.h"
#include "game/mission/mission.h"
#include "game/sound/music_player.h"
#include "platform/display.h"
#include "platform/file_bytes.h"
#include "platform/file_system.h"
#include "platform/input.h"
#include "platform/input_events.h"
#include "platform/random.h"

namespace {

constexpr int missionFrames = 60;
constexpr int framesBetweenDrawings = 20;

void pressAnyKey() {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, "x", sizeof(event.text.text));
    handleInputEvent(event);
}

void playFrames(Mission& mission) {
    mission.Start();
    pressAnyKey();
    for (int frame = 0; frame < missionFrames && mission.exitRequested == 0; ++frame) {
        frameTime = 1.0f;
        mission.Update();
        if (frame % framesBetweenDrawings == 0) {
            mission.Draw();
            clearDisplay();
        }
    }
}

// Everything the mission leaves in program-wide state is put back, so that an input frees
// all it allocated.
void play(const std::string& levelText) {
    resetRandom();
    musicPlayer = MusicPlayer::Create();
    untilProgramEnd([&] {
        ReadStream stream(levelText);
        playFrames(*Mission::Create(Level::Load(stream, "fuzz.lvl")));
    });
    currentMission.reset();
    musicPlayer.reset();
    FlushKeys();
    frameTime = 0;
}

}  // namespace

// The renderer compiles its shaders on first use, which takes seconds; a built level
// played once here keeps that out of the first input's time.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    loadBuiltContent();
    if (!openDisplay(320, 240, 0, 60)) std::abort();
    const std::string levels = TALVORIC_BUILD_DIR "/Data/Levels/";
    for (const std::string& name : listFolder(levels)) {
        if (!name.ends_with(".lvl")) continue;
        play(*readFileBytes(levels + name));
        break;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    play(bytesOf(data, size));
    return 0;
}
