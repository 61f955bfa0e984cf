/*
 * Brings the program up in a fixed order. The script module, the program tables from the
 * application folder and the key names come first. Next a small loading window is opened just for
 * loading Data's assets, and last come the menu music and the front end.
 */
#include "game/game_main.h"

#include "assets/sound_pile.h"
#include "game/asset_loader.h"
#include "game/asset_piles.h"
#include "game/frontend/front_end.h"
#include "game/key_names.h"
#include "assets/print_line.h"
#include "game/program_tables.h"
#include "game/sound/music_player.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/program.h"
#include "script/script_module.h"

namespace {

void openLoadingWindow() {
    setAppTitle("LOADING");
    if (!openDisplay(400, 200, 0, 60)) fatalError("Could not open the loading window");
    SetColor(0, 0, 0);
}

}  // namespace

void programEntry() {
    static bool entered = false;
    // The flag is set before gameMain runs, so a nested call also returns at once.
    if (entered) return;
    entered = true;
    gameMain();
}

void gameMain() {
    static bool started = false;
    if (started) return;
    started = true;

    initScriptEngineModule();
    makeProgramTables(applicationFolder());
    fillKeyNames();

    openLoadingWindow();
    AssetLoader::LoadAssets("Data", 1);
    closeDisplay();
    printLine("loaded assets");

    musicPlayer = MusicPlayer::Create();
    MusicTrack::Play(musicSounds->Get("Duty Calls"), musicPlayer, 0.35f, 1, -1);
    startFrontEnd();
}
