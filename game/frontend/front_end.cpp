#include "game/frontend/front_end.h"

#include "assets/folder_loaders.h"
#include "assets/graphic_pile.h"
#include "assets/print_line.h"
#include "game/backdrop/ocean_environment.h"
#include "game/datafiles/preferences_file.h"
#include "game/datafiles/scores_file.h"
#include "game/datafiles/user_settings.h"
#include "game/frontend/display_modes.h"
#include "game/frontend/front_end_fonts.h"
#include "game/frontend/insta_quit.h"
#include "game/frontend/level_list_screen.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/pilot_name_entry.h"
#include "game/frontend/random_mission_screen.h"
#include "game/frontend/settings_screen.h"
#include "game/frontend/zoom_banner.h"
#include "game/program_tables.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/number_text.h"
#include "platform/program.h"

namespace {

void setDefaultSettings() {
    userSettings.pilotName = "";
    userSettings.leftKey = 37;
    userSettings.rightKey = 39;
    userSettings.accelerateKey = 38;
    userSettings.decelerateKey = 40;
    userSettings.primaryFireKey = 32;
    userSettings.secondaryFireKey = 162;
    userSettings.modeIndex = defaultModeIndex(userSettings.modeIndex);
}

// An empty pilot name is the sign of a first run.
bool firstRun() { return userSettings.pilotName.empty(); }

void askWindowMode() {
    userSettings.windowed = Confirm("Run fullscreen? (cancel = run in a window)") ? 0 : 1;
    printLine("userSettings.windowed = " + intToText(userSettings.windowed));
}

// The first-run pilot entry, then the menu faded in. One reading of the font file makes
// every font the front end draws; the pilot entry's two are let go once the menu has its
// five.
void openMenus() {
    const FrontEndFonts fonts = FrontEndFonts::load();
    if (firstRun()) runPilotNameEntry(fonts);
    if (userSettings.windowed == 0) ShowMouse();
    initMainMenu(fonts);
}

}  // namespace

void startFrontEnd() {
    bestScores.fill(0);
    offerDisplayModes(listDisplayModes());
    printOfferedModes();
    setDefaultSettings();
    loadPrefs();
    if (firstRun()) askWindowMode();
    loadScores();
    repairModeIndex();
    // The pointer stays hidden in full screen through the banner and the first-run entry.
    if (userSettings.windowed == 0) HideMouse();
    setAppTitle("Talvoric");
    openGameDisplay();
    SetBlend(BlendMode::Alpha);
    frontEndBackdrop = OceanEnvironment::Create(15, 20, 1);
    frontEndGraphics = GraphicPile::Create();
    loadImageDir("Data/PNG UI Graphics", *frontEndGraphics);
    zoomBanner(frontEndGraphics->Get("zelbar_banner3"));
    runFrontEnd();
}

void runFrontEnd() {
    openMenus();
    for (;;) {
        switch (runMainMenu()) {
            case 0:
                showLevelList();
                break;
            case 1:
                showRandomMissionBox();
                break;
            case 2:
                showSettings();
                break;
            default:
                fadeOutMenu();
                endProgram(0);
        }
        checkInstaQuit();
    }
}
