#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/file_system.h"
#include "platform/gl/texture_atlas.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/input_events.h"
#include "platform/key_codes.h"
#include "platform/mixer.h"
#include "platform/program.h"
#include "platform/random.h"

// The platform layer's program-wide state (random generator, clock, display and draw
// state, texture atlas, input, mixer clock, how the program ends, how saves sync their
// folder, current folder), brought back to how the program starts. A test that changes
// any of it holds a PlatformState, or in a program that links the game a ProgramState
// (support/program_state.h): made, it resets everything, and gone, it resets everything
// again, so that tests hold in any order, many to one process.
class PlatformState {
public:
    PlatformState() { reset(); }
    ~PlatformState() { reset(); }
    PlatformState(const PlatformState&) = delete;
    PlatformState& operator=(const PlatformState&) = delete;

    static void reset() {
        const Start& start = startValues();
        // The direct line and polygon modes live in the one GL context, beyond the display.
        if (displayOpen()) {
            setLineSmoothing(false);
            setPolygonOutline(false);
        }
        closeDisplay();
        TextureAtlas::instance().reset();
        setFlipPacing(true);
        resetDrawState();
        setAppTitle(start.title);
        SetAutoImageFlags(start.imageFlags);
        resetRandom();
        setClockSource({});
        setFolderSync({});
        Mixer::instance().setManual(false);
        setProgramEndThrows(false);
        releaseInput();
        std::filesystem::current_path(start.folder);
    }

private:
    // What has no reset of its own is taken as the program finds it at start: before the
    // first test (see below), so that no test can change what is recorded.
    struct Start {
        std::filesystem::path folder = std::filesystem::current_path();
        std::string title = appTitle();
        int imageFlags = autoImageFlags();
    };
    static const Start& startValues() {
        static const Start start;
        return start;
    }
    struct TakeStartValues : testing::Environment {
        void SetUp() override { startValues(); }
    };
    static inline testing::Environment* const takeStartValues =
        testing::AddGlobalTestEnvironment(new TakeStartValues);

    // Lets go of every key and button, drops what waits in the system's queue and
    // forgets pending hits and typed characters; the pointer shows and stands at (0, 0).
    static void releaseInput() {
        if (SDL_WasInit(SDL_INIT_EVENTS)) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
            if (KeyDown(virtualKeyOf(SDL_Scancode(scancode)))) {
                SDL_Event event{};
                event.type = SDL_KEYUP;
                event.key.keysym.scancode = SDL_Scancode(scancode);
                handleInputEvent(event);
            }
        }
        for (const Uint8 button : {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE}) {
            SDL_Event event{};
            event.type = SDL_MOUSEBUTTONUP;
            event.button.button = button;
            handleInputEvent(event);
        }
        FlushKeys();
        FlushMouse();
        ShowMouse();
    }
};
