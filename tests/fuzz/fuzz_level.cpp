// A level file, read and then played as a headless mission with the built content: its
// intro taken away by a key, a minute of mission time in tenths of a second, so that the
// early events fire and the ships they bring fight it out, and a few frames drawn. The
// level's waves arrive close to the convoy instead of a long flight away, and the player
// circles with both fire keys held, so that guns, rockets, seekers and beams fire, hit
// and explode.

#include <SDL2/SDL.h>

#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "game/frame_time.h"
#include "game/mission/level.h"
#include "game/mission/mission.h"
#include "game/sound/music_player.h"
#include "platform/byte_stream.h"
#include "platform/display.h"
#include "platform/file_bytes.h"
#include "platform/file_system.h"
#include "platform/input.h"
#include "platform/input_events.h"
#include "platform/random.h"

namespace {

constexpr int missionFrames = 600;
constexpr float frameSeconds = 0.1f;
constexpr int framesBetweenDrawings = 150;
// Within the reach of most weapons once the waves have turned towards the convoy.
constexpr int nearbySpawnDistance = 600;

void pressAnyKey() {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, "x", sizeof(event.text.text));
    handleInputEvent(event);
}

// The intro's key clears the keys held, so these go down once it has gone: both fire keys
// and a turn, which keeps the player circling near the start instead of flying off.
void holdFireKeysAndTurn() {
    for (const SDL_Scancode key : {SDL_SCANCODE_SPACE, SDL_SCANCODE_LCTRL, SDL_SCANCODE_LEFT}) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = key;
        handleInputEvent(event);
    }
}

void playFrames(Mission& mission) {
    mission.eventSpawnDistance = nearbySpawnDistance;
    mission.Start();
    pressAnyKey();
    for (int frame = 0; frame < missionFrames && mission.exitRequested == 0; ++frame) {
        if (frame == 1) holdFireKeysAndTurn();
        frameTime = frameSeconds;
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
        play(*readFileBytes(levels + name, ReadStream::largestTextFile));
        break;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    play(bytesOf(data, size));
    return 0;
}
