#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "assets/graphic_pile.h"
#include "assets/pfx_info.h"
#include "assets/sound_pile.h"
#include "game/asset_loader.h"
#include "game/asset_piles.h"
#include "game/datafiles/user_settings.h"
#include "game/frame_input.h"
#include "game/frame_time.h"
#include "game/frontend/display_modes.h"
#include "game/frontend/main_menu.h"
#include "game/hud/hud.h"
#include "game/key_names.h"
#include "game/mission/mission.h"
#include "game/mission/mission_run.h"
#include "game/program_tables.h"
#include "game/sound/music_player.h"
#include "game/world/collision_editor.h"
#include "game/world/ship_info.h"
#include "support/asset_state.h"
#include "support/program_end.h"

namespace program_state {

// Every program-wide variable of the game. The mission comes first, so that it goes while
// the piles it used are still there.
inline auto gameGlobals() {
    return std::tie(currentMission, warningPulse, warningPulseDirection, frameTime, lastFrameMillis,
                    musicPlayer, uiGraphics, pfxGraphics, shipGraphics, environmentGraphics, weaponGraphics,
                    soundEffects, musicSounds, shipInfos, keyNames, userSettings, guiTexts, graphicsModes,
                    graphicsModeCount, bestScores, prefsPath, missionLimitPath, scoresPath, frontEndBackdrop,
                    frontEndGraphics, menuRing, frontEndFont36, frontEndFont24, frontEndFont14,
                    frontEndFont20, frontEndFont30, collisionEditor, AssetLoader::drawScreen);
}

// The seven piles the asset loader fills.
inline auto assetPiles() {
    return std::tie(uiGraphics, pfxGraphics, shipGraphics, environmentGraphics, weaponGraphics, soundEffects,
                    musicSounds);
}

template <typename... Values>
std::tuple<Values...> valuesOf(const std::tuple<Values&...>& variables) {
    return variables;
}

// Their values as the program starts, taken before the first test runs (see
// PlatformState).
inline const auto& gameStart() {
    static const auto start = valuesOf(gameGlobals());
    return start;
}

}  // namespace program_state

// Every program-wide variable of the game, the platform's state and the particle list,
// brought back to how the program starts when made and again when gone (see
// PlatformState). A test of a program that links the game holds one, most simply by
// deriving its fixture from ProgramStateTest, and then sets up only what it needs: no
// test resets a program-wide variable by hand.
class ProgramState : public AssetState {
public:
    ProgramState() { reset(); }
    ~ProgramState() { reset(); }

    static void reset() {
        setFrameInputScript({});
        program_state::gameGlobals() = program_state::gameStart();
        AssetState::reset();
    }

private:
    struct TakeStartValues : testing::Environment {
        void SetUp() override { program_state::gameStart(); }
    };
    static inline testing::Environment* const takeStartValues =
        testing::AddGlobalTestEnvironment(new TakeStartValues);
};

// A fixture whose tests each start from the program's start-up state and leave it behind.
class ProgramStateTest : public testing::Test {
private:
    ProgramState programState_;
};

// The piles and particle effects of the built Data folder, loaded once per test program
// (quietly, without loading screens) and put into the program-wide variables of each
// test that asks; the built ship types are read afresh, since tests change them, and a
// new music player stands ready. Fails the test when the folder does not load. Call it
// first thing: the loading pumps the system's events.
inline void useBuiltAssets() {
    struct Built {
        decltype(program_state::valuesOf(program_state::assetPiles())) piles;
        std::vector<PfxInfoRef> effects;
        std::string failure;
    };
    static const Built built = [] {
        const AssetLoader::ScreenDrawer drawer = AssetLoader::drawScreen;
        AssetLoader::drawScreen = [](const std::string&, const ImageRef&, int, int) {};
        Built loaded;
        try {
            const ProgramEndCapture capture;
            AssetLoader::LoadAssets(TALVORIC_BUILD_DIR "/Data", 0);
        } catch (const ProgramEnded& ended) {
            loaded.failure = "the program ended with code " + std::to_string(ended.code) + ": " + ended.what();
        }
        AssetLoader::drawScreen = drawer;
        loaded.piles = program_state::valuesOf(program_state::assetPiles());
        if (pfxInfos) loaded.effects = *pfxInfos;
        return loaded;
    }();
    ASSERT_EQ(built.failure, "") << "the built Data folder did not load";
    program_state::assetPiles() = built.piles;
    // Through the list's own entry points, which keep its index of names in step.
    pfxInfos.reset();
    PfxInfo::InitList();
    for (const PfxInfoRef& effect : built.effects) PfxInfo::Append(effect);
    shipinfo::LoadAll(TALVORIC_BUILD_DIR "/Data/Ship Infos", ".sfo");
    musicPlayer = MusicPlayer::Create();
}
