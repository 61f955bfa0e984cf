#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "assets/folder_loaders.h"
#include "assets/graphic_pile.h"
#include "game/asset_loader.h"
#include "game/asset_piles.h"
#include "game/backdrop/ocean_environment.h"
#include "game/datafiles/user_settings.h"
#include "game/frame_input.h"
#include "game/frontend/display_modes.h"
#include "game/frontend/front_end_fonts.h"
#include "game/frontend/main_menu.h"
#include "game/key_names.h"
#include "game/program_tables.h"
#include "game/sound/music_player.h"
#include "game/world/ship_info.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/input_events.h"
#include "platform/key_codes.h"
#include "support/output_capture.h"
#include "support/program_state.h"
#include "support/sdl_events.h"
#include "support/temp_folder.h"

// What the front-end screen tests share: input handed to the game poll by poll, and a
// program folder of its own with the built font and images and a 1024 x 768 window
// showing the menu, as the front end leaves it before it opens a screen.

inline const std::string builtData = TALVORIC_BUILD_DIR "/Data";

inline SDL_Scancode scancodeOf(int virtualKey) {
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode)
        if (virtualKeyOf(SDL_Scancode(scancode)) == virtualKey) return SDL_Scancode(scancode);
    ADD_FAILURE() << "no key has the code " << virtualKey;
    return SDL_SCANCODE_UNKNOWN;
}

inline void keyEvent(int virtualKey, bool pressed) {
    handleInputEvent(keyEventOf(scancodeOf(virtualKey), pressed));
}

inline void hitKey(int virtualKey) {
    keyEvent(virtualKey, true);
    keyEvent(virtualKey, false);
}

inline void typeText(const char* text) { handleInputEvent(textEventOf(text)); }

// Letters and spaces pressed as a typist presses them: each key goes down, the system
// hands over the character it makes, the key comes up; a capital is pressed with Shift
// held around it. A '\b' is a press of Backspace.
inline void typeKeys(const std::string& text) {
    constexpr int leftShift = 160, backspace = 8;
    for (const char character : text) {
        if (character == '\b') {
            hitKey(backspace);
            continue;
        }
        const bool capital = character >= 'A' && character <= 'Z';
        const int key = character >= 'a' && character <= 'z' ? character - 'a' + 'A' : character;
        if (capital) keyEvent(leftShift, true);
        keyEvent(key, true);
        typeText(std::string(1, character).c_str());
        keyEvent(key, false);
        if (capital) keyEvent(leftShift, false);
    }
}

inline void movePointer(int x, int y) { handleInputEvent(motionEventOf(x, y)); }

inline void leftButton(bool pressed, int x, int y) {
    handleInputEvent(buttonEventOf(SDL_BUTTON_LEFT, pressed, x, y));
}

inline void click(int x, int y) {
    leftButton(true, x, y);
    leftButton(false, x, y);
}

// Input for the game at given polls (every front-end and mission frame polls once);
// counts the polls while it lives.
class ScriptedInput {
public:
    ScriptedInput() {
        setFrameInputScript([this](int poll) {
            polls_ = poll;
            const auto step = steps_.find(poll);
            if (step != steps_.end())
                for (const auto& events : step->second) events();
            for (const auto& events : everyPoll_) events(poll);
        });
    }
    ~ScriptedInput() { setFrameInputScript({}); }
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    ScriptedInput& at(int poll, std::function<void()> events) {
        steps_[poll].push_back(std::move(events));
        return *this;
    }
    ScriptedInput& onEveryPoll(std::function<void(int poll)> events) {
        everyPoll_.push_back(std::move(events));
        return *this;
    }
    int polls() const { return polls_; }

private:
    std::map<int, std::vector<std::function<void()>>> steps_;
    std::vector<std::function<void(int)>> everyPoll_;
    int polls_ = 0;
};

// Runs `action` and returns what it printed on standard output; what it printed before
// the program would have ended goes to `printed` as well.
template <typename Action>
std::string printedBy(Action&& action, std::string* printed = nullptr) {
    auto out = captureStdout();
    try {
        action();
    } catch (...) {
        const std::string captured = out.text();
        if (printed) *printed = captured;
        throw;
    }
    std::string captured = out.text();
    if (printed) *printed = captured;
    return captured;
}

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Loads a folder of the built content into a pile once per test program.
inline std::shared_ptr<GraphicPile> builtImages(const std::string& folder) {
    static std::map<std::string, std::shared_ptr<GraphicPile>> loaded;
    std::shared_ptr<GraphicPile>& pile = loaded[folder];
    if (!pile) {
        pile = GraphicPile::Create();
        loadImageDir(builtData + "/" + folder, *pile);
    }
    return pile;
}

class FrontEndTest : public ProgramStateTest {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_ / "Data/Levels");
        std::filesystem::create_symlink(builtData + "/Font.dfont", folder_ / "Data/Font.dfont");
        std::filesystem::current_path(folder_.path());
        makeProgramTables(folder_.path());
        fillKeyNames();
        userSettings.windowed = 1;
        refreshKeyNames();
        offerDisplayModes({});

        environmentGraphics = builtImages("PNG AMB Graphics");
        frontEndGraphics = builtImages("PNG UI Graphics");
        ASSERT_TRUE(openDisplay(1024, 768, 0, 60)) << "no GL display: run with SDL_VIDEODRIVER=offscreen";
        setFlipPacing(false);  // the screens count frames, not time
        SetBlend(BlendMode::Alpha);
        frontEndBackdrop = OceanEnvironment::Create(3, 3, 0);
        createMainMenu(FrontEndFonts::load());
    }

    // An empty level file in the program's "Data/Levels".
    void addLevels(std::initializer_list<const char*> names) const {
        for (const char* name : names) folder_.write(std::string("Data/Levels/") + name, "");
    }

    TempFolder folder_;
};
