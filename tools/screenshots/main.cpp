// screenshots: draws the main menu and a mission in progress with the game's own renderer
// on an offscreen display and writes them as PNG files into the given folder:
//
//   screenshots <output folder>
//
// The clock, the random generator and the frames are fixed, so every run draws the same
// pictures. The mission is the first campaign level, flown by the escort pilot.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "game/backdrop/ocean_environment.h"
#include "game/datafiles/user_settings.h"
#include "game/frame_time.h"
#include "game/frontend/front_end_fonts.h"
#include "game/frontend/main_menu.h"
#include "game/key_names.h"
#include "game/mission/mission.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/program.h"
#include "platform/random.h"
#include "tools/balance/autoplay.h"
#include "tools/screenshots/display_capture.h"

namespace {

constexpr int screenWidth = 1024, screenHeight = 768;
constexpr uint32_t seed = 7;
// Into the first raid: the escorts and the player are on the raiders.
constexpr float missionSeconds = 33.0f;
constexpr float drawnSeconds = 5.0f;
constexpr int menuFrames = 90;

bool menuShot(const std::string& path) {
    uint32_t millis = 0;
    setClockSource([&millis] { return millis; });
    frontEndBackdrop = OceanEnvironment::Create(15, 20, 1);
    createMainMenu(FrontEndFonts::load());
    frameTime = autoplayFrame;
    for (int frame = 0; frame < menuFrames; ++frame) {
        millis += 1000 / 60;
        clearDisplay();
        drawMenu(1.0f);
    }
    const bool written = writeDisplayPng(path, screenWidth, screenHeight);
    setClockSource({});
    return written;
}

bool missionShot(const std::string& path) {
    const auto mission = startAutoplay("Data/Levels/01 Convoy Duty.lvl");
    if (!mission) return false;
    // The font the level list leaves selected for the mission's display.
    SetImageFont(frontEndFont20);
    // The display types its radio messages as it draws, so the last seconds are drawn.
    for (float elapsed = 0; elapsed < missionSeconds; elapsed += autoplayFrame) {
        stepAutoplay(*mission);
        if (elapsed < missionSeconds - drawnSeconds) continue;
        clearDisplay();
        mission->Draw();
    }
    return writeDisplayPng(path, screenWidth, screenHeight);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: screenshots <output folder>\n";
        return 2;
    }
    const std::filesystem::path output = std::filesystem::absolute(argv[1]);
    // The game reads Data and its font relative to its own folder.
    std::filesystem::current_path(applicationFolder());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SeedRnd(seed);
    // The level texts name the fire keys; the default bindings get their names as on a
    // first run, which keeps no preferences file yet.
    fillKeyNames();
    refreshKeyNames();
    if (!loadGameContent("Data")) return 1;
    if (!openDisplay(screenWidth, screenHeight, 0, 60)) {
        std::cerr << "Could not open a display (try SDL_VIDEODRIVER=offscreen)\n";
        return 1;
    }
    SetBlend(BlendMode::Alpha);
    const bool written =
        menuShot((output / "main-menu.png").string()) && missionShot((output / "mission.png").string());
    closeDisplay();
    return written ? 0 : 1;
}
