#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "assets/graphic_pile.h"
#include "assets/sound_pile.h"
#include "game/asset_piles.h"
#include "game/frame_time.h"
#include "game/hud/hud.h"
#include "game/mission/mission.h"
#include "game/sound/music_player.h"
#include "game/world/ship.h"
#include "game/world/ship_info.h"
#include "game/world/world.h"
#include "platform/input.h"
#include "platform/input_events.h"
#include "platform/random.h"
#include "support/asset_files.h"
#include "support/output_capture.h"
#include "support/program_state.h"

// A quiet ship type: no weapons it knows, no damage smoke, and a hull image the
// fixture's ship pile holds.
inline std::shared_ptr<shipinfo> missionShipType(const std::string& name, int minSpeed, int maxSpeed) {
    auto type = std::make_shared<shipinfo>();
    type->name = name;
    type->graphic = "hull";
    type->tintRed = type->tintGreen = type->tintBlue = 255;
    type->radius = 10;
    type->mass = 100;
    type->minSpeed = minSpeed;
    type->maxSpeed = maxSpeed;
    type->acceleration = 50;
    type->maxTurnRate = 90;
    type->turnAcceleration = 90;
    type->maxHealth = 100;
    type->damageEffect = type->heavyDamageEffect = type->deathEffect = "nothing";
    return type;
}

// A level with the player flying a "Hawk" and nothing else; tests add what they need.
inline std::shared_ptr<Level> plainLevel(int successSeconds = 300, int convoyHeading = 0) {
    auto level = std::make_shared<Level>();
    level->name = "Test Run";
    level->description = "Guard the freighters.";
    level->winDescription = "Well flown.";
    level->successSeconds = successSeconds;
    level->convoyHeading = convoyHeading;
    level->playerShip = "Hawk";
    return level;
}

inline std::list<ShipEntry> entries(std::initializer_list<const char*> types, int kind = 0) {
    std::list<ShipEntry> list;
    for (const char* type : types) list.push_back(ShipEntry{type, kind});
    return list;
}

// Keys and typed characters as the platform's event pump would hand them over.
inline void pressKey(SDL_Scancode scancode, bool pressed) {
    SDL_Event event{};
    event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    handleInputEvent(event);
}

inline void typeText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
    handleInputEvent(event);
}

// The program-wide state a mission reads, set up small and put back afterwards: four
// ship types, the piles the mission and its display look things up in, a music player.
class MissionFixture : public ProgramStateTest {
protected:
    void SetUp() override {
        shipInfos = {missionShipType("Hawk", 60, 200), missionShipType("Freighter", 20, 40),
                     missionShipType("Raider", 80, 180), missionShipType("Guard", 70, 190)};
        soundEffects = SoundPile::Create();
        soundEffects->Add("radio_message", writeWav(folder, "radio.wav"));
        musicSounds = SoundPile::Create();
        musicSounds->Add("Battle", writeWav(folder, "battle.wav"));
        musicSounds->Add("Calm", writeWav(folder, "calm.wav"));
        uiGraphics = GraphicPile::Create();
        uiGraphics->Add("radar_big", writePng(folder, "radar.png", 2, 2));
        uiGraphics->Add("ui_mission_failure", writePng(folder, "failure.png", 20, 10));
        uiGraphics->Add("ui_mission_success", writePng(folder, "success.png", 20, 10));
        shipGraphics = GraphicPile::Create();
        shipGraphics->Add("hull", writePng(folder, "hull.png", 4, 4));
        musicPlayer = MusicPlayer::Create();
    }

    // A started mission of the level, its start-up line kept off the test output.
    std::shared_ptr<Mission> startMission(std::shared_ptr<Level> level) {
        auto mission = Mission::Create(std::move(level));
        auto quiet = captureStdout();
        mission->Start();
        quiet.drop();
        return mission;
    }

    // One mission frame of that many seconds.
    static void frame(Mission& mission, float seconds) {
        frameTime = seconds;
        mission.Update();
    }

    // Ends the intro's wait and its fade-in, so the mission plays.
    static void play(Mission& mission) {
        typeText("x");
        frame(mission, 0);
        frame(mission, 4.0f);
        ASSERT_EQ(mission.intro, 0);
    }

    void hold(SDL_Scancode key) { pressKey(key, true); }

    static Ship* player(const Mission& mission) { return mission.world->playerController->ship; }

    TempFolder folder;
};
