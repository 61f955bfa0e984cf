#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

// Input events as the system delivers them, for a test to push onto SDL's queue (read at
// the platform's next poll) or to hand to the platform's event handler at once.

inline SDL_Event keyEventOf(SDL_Scancode scancode, bool pressed, bool repeat = false) {
    SDL_Event event{};
    event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    return event;
}

inline SDL_Event textEventOf(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    return event;
}

inline SDL_Event buttonEventOf(Uint8 button, bool pressed, int x, int y) {
    SDL_Event event{};
    event.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

inline SDL_Event motionEventOf(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

inline void pushEvent(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

inline void pushKey(SDL_Scancode scancode, bool pressed, bool repeat = false) {
    pushEvent(keyEventOf(scancode, pressed, repeat));
}
inline void pushText(const char* utf8) { pushEvent(textEventOf(utf8)); }
inline void pushButton(Uint8 button, bool pressed, int x, int y) {
    pushEvent(buttonEventOf(button, pressed, x, y));
}
inline void pushMotion(int x, int y) { pushEvent(motionEventOf(x, y)); }
