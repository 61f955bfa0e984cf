/*
 * Plays campaign missions without a person or a screen. loadGameContent loads the Data folder with
 * a drawing callback that does nothing and creates the music player. startAutoplay reads a level,
 * starts its mission, and puts an escort pilot on the player's ship. stepAutoplay advances a
 * mission by one fixed frame, and playToTheEnd repeats that until the mission ends.
 */
#include "tools/balance/autoplay.h"

#include <iostream>

#include "game/asset_loader.h"
#include "game/frame_time.h"
#include "game/mission/level.h"
#include "game/mission/mission.h"
#include "game/sound/music_player.h"
#include "game/world/escort_pilot.h"
#include "game/world/ship.h"
#include "game/world/world.h"
#include "platform/byte_stream.h"
#include "platform/load_failure.h"
#include "platform/program.h"

bool loadGameContent(const std::string& dataFolder) {
    AssetLoader::drawScreen = [](const std::string&, const ImageRef&, int, int) {};
    // While loading, a program end becomes a ProgramEnded exception, so a load failure returns
    // false instead of ending the process. The setting is restored afterwards.
    setProgramEndThrows(true);
    bool loaded = true;
    try {
        AssetLoader::LoadAssets(dataFolder, 0);
    } catch (const ProgramEnded& ended) {
        std::cerr << "Could not load the game's content from " << dataFolder << ": " << ended.what() << "\n";
        loaded = false;
    }
    setProgramEndThrows(false);
    // Created whether or not loading succeeded.
    musicPlayer = MusicPlayer::Create();
    return loaded;
}

namespace {

// The escort pilot takes the stick, but the ship stays the player's: it keeps the player's
// controller as its own, so no level event can retire it as an escort.
void handOverToPilot(Mission& mission) {
    World& world = *mission.world;
    Ship* player = world.playerController->ship;
    auto pilot = EscortPilot::Create(&world, player, 0, "escort", &mission.convoyShips);
    // Set after the pilot is created, so the ship keeps the player's controller.
    player->controller = world.playerController;
    world.controllers.push_back(world.keep(std::move(pilot)));
}

}  // namespace

std::shared_ptr<Mission> startAutoplay(const std::string& levelPath) {
    std::optional<ReadStream> stream = ReadStream::open(levelPath);
    if (!stream) {
        std::cerr << "Could not read the level file " << levelPath << ": " << lastLoadFailure() << "\n";
        return nullptr;
    }
    auto mission = Mission::Create(Level::Load(*stream, levelPath));
    mission->Start();
    // A mission that asks to exit on start is returned without a pilot; main treats this as a
    // failed level.
    if (mission->exitRequested == 1) return mission;
    handOverToPilot(*mission);
    mission->intro = 0;
    mission->fadeAlpha = 0.0f;
    return mission;
}

void stepAutoplay(Mission& mission) {
    // The global frame time is reset to the fixed frame before every update.
    frameTime = autoplayFrame;
    mission.Update();
}

AutoplayResult playToTheEnd(Mission& mission) {
    while (mission.failed == 0 && mission.succeeded == 0 && mission.exitRequested == 0) stepAutoplay(mission);
    // A success flag with a failure flag counts as a loss, as does an exit request; a loss scores
    // 0.
    const bool won = mission.succeeded == 1 && mission.failed == 0;
    return {won, won ? mission.survivalPercent : 0};
}
