/*
 * Tests keyboard, text and mouse input by pushing synthetic SDL events and then calling
 * `pollSystem`, which drains the queue into per-key and per-button state. `KeyDown` reports
 * whether a key is held. `KeyHit` and `MouseHit` count presses and reset on reading, `GetChar`
 * pops typed characters, and auto-repeat adds typed characters but never hits. Keys are read by
 * Windows virtual-key numbers, and each left or right modifier also holds down its shared code.
 * Tests release the keys and buttons they press so later polls start from a known state.
 */
#include "platform/input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/display.h"
#include "platform/input_events.h"
#include "platform/key_codes.h"
#include "support/platform_state.h"
#include "support/program_end.h"
#include "support/sdl_events.h"

namespace {

class Input : public ::testing::Test {
protected:
    Input() { pollSystem(); }  // starts the event queue

    const PlatformState state;
};

// A key's events as SDL's queue delivers them, frame by frame: pressed (P), auto-repeated
// (R) or released (U). Each string is what one poll takes from the queue; the queue stamps
// the events itself, as it does behind a long frame.
int hitsOverFrames(const std::vector<const char*>& frames) {
    // Each character pushes one key event: anything but `U` is a press, and `R` is a press marked
    // as a repeat. The hits are summed after each frame's poll.
    int hits = 0;
    for (const char* frame : frames) {
        for (const char* kind = frame; *kind; ++kind) pushKey(SDL_SCANCODE_DOWN, *kind != 'U', *kind == 'R');
        pollSystem();
        // `KeyHit` resets the count, so each frame's hits are added once only.
        hits += KeyHit(Key::down);
    }
    return hits;
}

TEST_F(Input, EveryPressCountsOnceAndAutoRepeatNever) {
    const struct {
        const char* what;
        std::vector<const char*> frames;
        int hits;
    } cases[] = {
        {"a press", {"PU"}, 1},
        {"a press and many repeats in one long frame", {"PRRRRRRRRRRRRRRRU"}, 1},
        {"two presses with a release between, in one frame", {"PUPU"}, 2},
        {"two presses, each held through repeats, in one frame", {"PRRUPRRU"}, 2},
        {"a key held across several frames", {"P", "", "RR", "RRR", "", "RU"}, 1},
        {"a repeat of a key let go", {"PU", "R"}, 1},
        {"a repeat with no press before it", {"RRU"}, 0},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(hitsOverFrames(entry.frames), entry.hits) << entry.what;
        // Every case ends with the key up. Even a repeat arriving after the release does not mark
        // the key down again.
        EXPECT_FALSE(KeyDown(Key::down)) << entry.what;
    }
}

TEST_F(Input, AHeldKeyStaysDownThroughItsRepeats) {
    pushKey(SDL_SCANCODE_DOWN, true);
    pollSystem();
    for (int frame = 0; frame < 3; ++frame) {
        pushKey(SDL_SCANCODE_DOWN, true, true);
        pollSystem();
        EXPECT_TRUE(KeyDown(Key::down)) << frame;
    }
    pushKey(SDL_SCANCODE_DOWN, false);
    pollSystem();
    EXPECT_FALSE(KeyDown(Key::down));
    // Three repeats and a release still count as one press.
    EXPECT_EQ(KeyHit(Key::down), 1);
}

TEST_F(Input, ReadingHitsConsumesThemAndAReleaseLeavesThemWaiting) {
    pushKey(SDL_SCANCODE_A, true);
    pollSystem();
    // 65 is the virtual-key number for A.
    EXPECT_TRUE(KeyDown(65));
    EXPECT_EQ(KeyHit(65), 1);
    EXPECT_EQ(KeyHit(65), 0);
    pushKey(SDL_SCANCODE_A, false);
    pushKey(SDL_SCANCODE_A, true);
    pushKey(SDL_SCANCODE_A, false);
    pollSystem();
    EXPECT_FALSE(KeyDown(65));
    // A release, a press and a release in one poll leave the key up with one hit still waiting.
    EXPECT_EQ(KeyHit(65), 1);
}

TEST_F(Input, KeysReadAsWindowsKeyCodes) {
    const struct {
        SDL_Scancode scancode;
        int code;
        // The shared Shift, Ctrl or Alt code that the key also holds down, or 0 when there is
        // none.
        int pairCode;
    } cases[] = {
        {SDL_SCANCODE_LGUI, 91, 0},     {SDL_SCANCODE_RGUI, 92, 0},     {SDL_SCANCODE_GRAVE, 192, 0},
        {SDL_SCANCODE_LSHIFT, 160, 16}, {SDL_SCANCODE_RSHIFT, 161, 16}, {SDL_SCANCODE_LCTRL, 162, 17},
        {SDL_SCANCODE_RCTRL, 163, 17},  {SDL_SCANCODE_LALT, 164, 18},   {SDL_SCANCODE_RALT, 165, 18},
        {SDL_SCANCODE_Q, 81, 0},        {SDL_SCANCODE_F4, 115, 0},      {SDL_SCANCODE_SPACE, 32, 0},
        {SDL_SCANCODE_LEFT, 37, 0},     {SDL_SCANCODE_DOWN, 40, 0},     {SDL_SCANCODE_0, 48, 0},
        {SDL_SCANCODE_9, 57, 0},        {SDL_SCANCODE_RETURN, 13, 0},   {SDL_SCANCODE_ESCAPE, 27, 0},
    };
    for (const auto& entry : cases) {
        pushKey(entry.scancode, true);
        pollSystem();
        EXPECT_TRUE(KeyDown(entry.code)) << entry.code;
        EXPECT_EQ(KeyHit(entry.code), 1) << entry.code;
        if (entry.pairCode) {
            EXPECT_TRUE(KeyDown(entry.pairCode)) << entry.code;
            EXPECT_EQ(KeyHit(entry.pairCode), 1) << entry.code;
        }
        pushKey(entry.scancode, false);
        pollSystem();
        EXPECT_FALSE(KeyDown(entry.code)) << entry.code;
        if (entry.pairCode) {
            EXPECT_FALSE(KeyDown(entry.pairCode)) << entry.code;
        }
    }
}

TEST_F(Input, EitherSideHoldsThePairDown) {
    pushKey(SDL_SCANCODE_LSHIFT, true);
    pushKey(SDL_SCANCODE_RSHIFT, true);
    pushKey(SDL_SCANCODE_LSHIFT, false);
    pollSystem();
    // The shared Shift code stays down while the right Shift is held, even though the left one has
    // been released.
    EXPECT_TRUE(KeyDown(16));
    EXPECT_FALSE(KeyDown(160));
    EXPECT_TRUE(KeyDown(161));
    pushKey(SDL_SCANCODE_RSHIFT, false);
    pollSystem();
    EXPECT_FALSE(KeyDown(16));
}

TEST_F(Input, OutOfRangeKeysAndButtonsAreNeverDown) {
    // Codes below 1 or above 255 are never down and never hit; mouse buttons outside 1 to 3
    // likewise.
    for (const int code : {-1, 0, 256, 300, 100000}) {
        EXPECT_FALSE(KeyDown(code));
        EXPECT_EQ(KeyHit(code), 0);
    }
    for (const int button : {0, 4, -3}) {
        EXPECT_FALSE(MouseDown(button));
        EXPECT_EQ(MouseHit(button), 0);
    }
}

TEST_F(Input, ControlKeysAndTextArriveAsTypedCharacters) {
    pushKey(SDL_SCANCODE_BACKSPACE, true);
    pushKey(SDL_SCANCODE_TAB, true);
    pushKey(SDL_SCANCODE_RETURN, true);
    pushKey(SDL_SCANCODE_ESCAPE, true);
    pushText("a\xc3\xa9");      // "a", e acute
    pushText("\xe2\x82\xac!");  // the euro sign has no byte; "!" follows it
    pollSystem();
    // Backspace, Tab, Return and Escape type as 8, 9, 13 and 27. UTF-8 e acute arrives as the
    // single code 0xE9, and the euro sign, above 255, is dropped.
    for (const int expected : {8, 9, 13, 27, int('a'), 0xE9, int('!')}) EXPECT_EQ(GetChar(), expected);
    EXPECT_EQ(GetChar(), 0);
    // A held Backspace types on with its auto-repeat, though it is one press.
    for (int repeat = 0; repeat < 3; ++repeat) pushKey(SDL_SCANCODE_BACKSPACE, true, true);
    pollSystem();
    for (int repeat = 0; repeat < 3; ++repeat) EXPECT_EQ(GetChar(), 8);
    EXPECT_EQ(GetChar(), 0);
    // Releases the four keys pressed above so the held state does not carry over.
    for (const SDL_Scancode key :
         {SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_TAB, SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE})
        pushKey(key, false);
    pollSystem();
}

TEST_F(Input, TypedCharactersWaitAtMost256) {
    for (int i = 0; i < 300; ++i) pushText("x");
    pollSystem();
    int count = 0;
    while (GetChar() == 'x') ++count;
    // Only 256 typed characters wait; the other 44 of the 300 are dropped.
    EXPECT_EQ(count, 256);
}

TEST_F(Input, FlushForgetsHitsAndTextButNotHeldKeys) {
    pushKey(SDL_SCANCODE_W, true);
    pushText("w");
    pollSystem();
    FlushKeys();
    // `FlushKeys` drops waiting hits and text, but a key still held stays down.
    EXPECT_EQ(KeyHit(87), 0);
    EXPECT_EQ(GetChar(), 0);
    EXPECT_TRUE(KeyDown(87));
    pushKey(SDL_SCANCODE_W, false);
    pollSystem();
}

TEST_F(Input, MouseButtonsAndPosition) {
    const struct {
        Uint8 sdlButton;
        int button;
    } cases[] = {{SDL_BUTTON_LEFT, 1}, {SDL_BUTTON_RIGHT, 2}, {SDL_BUTTON_MIDDLE, 3}};
    for (const auto& entry : cases) {
        pushButton(entry.sdlButton, true, 40 + entry.button, 7);
        pollSystem();
        EXPECT_TRUE(MouseDown(entry.button));
        EXPECT_EQ(MouseX(), 40 + entry.button);
        EXPECT_EQ(MouseY(), 7);
        pushButton(entry.sdlButton, false, 40, 8);
        pushButton(entry.sdlButton, true, 40, 8);
        pushButton(entry.sdlButton, false, 40, 8);
        pollSystem();
        EXPECT_FALSE(MouseDown(entry.button));
        // Two presses in one poll give two hits, and reading them resets the count to 0.
        EXPECT_EQ(MouseHit(entry.button), 2);
        EXPECT_EQ(MouseHit(entry.button), 0);
    }
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 123;
    motion.motion.y = 45;
    SDL_PushEvent(&motion);
    pushButton(SDL_BUTTON_LEFT, true, 123, 45);
    pollSystem();
    // The motion event and the button event both set the position to (123, 45).
    EXPECT_EQ(MouseX(), 123);
    EXPECT_EQ(MouseY(), 45);
    // `FlushMouse` drops waiting button hits, but a held button stays down.
    FlushMouse();
    EXPECT_EQ(MouseHit(1), 0);
    EXPECT_TRUE(MouseDown(1));
    pushButton(SDL_BUTTON_LEFT, false, 123, 45);
    pollSystem();
}

TEST_F(Input, WindowCloseRequestEndsTheProgram) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // A window close request makes `pollSystem` end the program with exit code 0.
    const ProgramEnded ended = expectProgramEnd([] { pollSystem(); });
    EXPECT_EQ(ended.code, 0);
}

TEST_F(Input, PointerCanBeHiddenAndShownWithOrWithoutAWindow) {
    // Hiding the pointer before any window is open still takes effect once `openDisplay` creates
    // one.
    HideMouse();
    ASSERT_TRUE(openDisplay(32, 32, 0, 60));
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    ShowMouse();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

}  // namespace
