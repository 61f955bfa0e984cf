#include "game/mission/mission_run.h"

#include <algorithm>
#include <iostream>

#include "assets/sound_pile.h"
#include "game/asset_piles.h"
#include "game/frame_input.h"
#include "game/frame_time.h"
#include "game/mission/level.h"
#include "game/mission/mission.h"
#include "game/sound/music_player.h"
#include "game/world/ship.h"
#include "platform/byte_stream.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/file_system.h"
#include "platform/input.h"
#include "platform/load_failure.h"

uint32_t lastFrameMillis = 0;

static_assert(Ship::dampingFactor(Ship::turnDamping, longestFrameSeconds) > 0,
              "a held frame turns an idle turn rate round");
static_assert(Ship::dampingFactor(Ship::driftDamping, longestFrameSeconds) > 0,
              "a held frame turns a push round");

void startFrameClock() { lastFrameMillis = MilliSecs(); }

void tickFrameClock() {
    const double seconds = millisecsBetween(lastFrameMillis, MilliSecs()) / 1000.0;
    // A reading before the last, or a gap past 2^31 ms that reads as one, is a frame of 0.
    frameTime = static_cast<float>(std::clamp(seconds, 0.0, longestFrameSeconds));
    lastFrameMillis = MilliSecs();
}

int32_t runMission(const std::string& path) {
    if (fileType(path) == FileKind::Nothing) return -2;
    std::optional<ReadStream> stream = ReadStream::open(path);
    if (!stream) {
        std::cerr << "Could not read the level file " << path << ": " << lastLoadFailure() << "\n";
        return -2;
    }
    const std::shared_ptr<Mission> mission = Mission::Create(Level::Load(*stream, path));
    musicPlayer->StopAll();
    mission->Start();
    return playMission(*mission);
}

int32_t playMission(Mission& mission) {
    startFrameClock();
    while (mission.exitRequested == 0) {
        tickFrameClock();
        // The mission frame reads its keys from the events of this poll.
        pollFrameInput();
        mission.Update();
        mission.Draw();
        flipDisplay();
        clearDisplay();
    }
    musicPlayer->StopAll();
    MusicTrack::Play(musicSounds->Get("Duty Calls"), musicPlayer, 0.5f, 1, -1);
    // Keys and clicks that ended the mission must not act on the menu.
    FlushKeys();
    FlushMouse();
    return mission.failed == 1 ? -1 : mission.survivalPercent;
}
