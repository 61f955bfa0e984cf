#include "platform/input.h"

#include <SDL2/SDL.h>

#include <array>
#include <deque>

#include "platform/input_events.h"
#include "platform/key_codes.h"

namespace {

constexpr int keyCount = 256;
constexpr int buttonCount = 4;  // 1 left, 2 right, 3 middle
constexpr size_t typedLimit = 256;

struct InputState {
    std::array<int, keyCount> keyHits{};
    std::array<bool, keyCount> keysDown{};
    std::deque<unsigned char> typed;
    int mouseX = 0;
    int mouseY = 0;
    std::array<int, buttonCount> buttonHits{};
    std::array<bool, buttonCount> buttonsDown{};
    bool pointerHidden = false;
};

InputState input;

bool validKey(int keyCode) { return keyCode > 0 && keyCode < keyCount; }
bool validButton(int button) { return button > 0 && button < buttonCount; }

// The code that stands for either key of a pair, or 0.
int pairCode(int keyCode) {
    switch (keyCode) {
        case Key::leftShift: case Key::rightShift: return Key::shift;
        case Key::leftControl: case Key::rightControl: return Key::control;
        case Key::leftAlt: case Key::rightAlt: return Key::alt;
        default: return 0;
    }
}

void type(unsigned char character) {
    if (input.typed.size() < typedLimit) input.typed.push_back(character);
}

// The control characters a text field needs arrive with their key presses, auto-repeat
// included, as typed characters do.
unsigned char controlCharacterOf(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_BACKSPACE: return 8;
        case SDL_SCANCODE_TAB: return 9;
        case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return 13;
        case SDL_SCANCODE_ESCAPE: return 27;
        default: return 0;
    }
}

// A key counts once from its press to its release: an auto-repeat is never a press.
// An event's timestamp cannot tell a repeat from a quick press: it is the time SDL queued
// the event, when its pump took it from the window system, not when the key went down, so
// behind one long frame a press and all its repeats carry nearly the same time.
void onKey(const SDL_KeyboardEvent& event) {
    const bool pressed = event.type == SDL_KEYDOWN;
    if (pressed) {
        if (const unsigned char character = controlCharacterOf(event.keysym.scancode)) type(character);
        if (event.repeat) return;
    }
    const int keyCode = virtualKeyOf(event.keysym.scancode);
    if (!validKey(keyCode)) return;
    input.keysDown[size_t(keyCode)] = pressed;
    if (!pressed) return;
    ++input.keyHits[size_t(keyCode)];
    if (const int pair = pairCode(keyCode)) ++input.keyHits[size_t(pair)];
}

// Text arrives as UTF-8; the characters of Latin-1's printable ranges become bytes.
void onText(const char* text) {
    for (const unsigned char* at = reinterpret_cast<const unsigned char*>(text); *at;) {
        unsigned codePoint = *at++;
        if (codePoint >= 0xC0 && codePoint < 0xE0 && (*at & 0xC0) == 0x80) {
            codePoint = (codePoint & 0x1F) << 6 | (*at++ & 0x3F);
        } else if (codePoint >= 0x80) {
            while ((*at & 0xC0) == 0x80) ++at;  // the rest of a character outside Latin-1
            continue;
        }
        if ((codePoint >= 32 && codePoint < 127) || (codePoint >= 160 && codePoint < 256))
            type(static_cast<unsigned char>(codePoint));
    }
}

int buttonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        case SDL_BUTTON_MIDDLE: return 3;
        default: return 0;
    }
}

void onButton(const SDL_MouseButtonEvent& event) {
    input.mouseX = event.x;
    input.mouseY = event.y;
    const int button = buttonOf(event.button);
    if (!button) return;
    const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
    input.buttonsDown[size_t(button)] = pressed;
    if (pressed) ++input.buttonHits[size_t(button)];
}

}  // namespace

void handleInputEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: case SDL_KEYUP: onKey(event.key); break;
        case SDL_TEXTINPUT: onText(event.text.text); break;
        case SDL_MOUSEMOTION:
            input.mouseX = event.motion.x;
            input.mouseY = event.motion.y;
            break;
        case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: onButton(event.button); break;
        default: break;
    }
}

int KeyHit(int keyCode) {
    if (!validKey(keyCode)) return 0;
    const int hits = input.keyHits[size_t(keyCode)];
    input.keyHits[size_t(keyCode)] = 0;
    return hits;
}

bool KeyDown(int keyCode) {
    switch (keyCode) {
        case Key::shift: return input.keysDown[Key::leftShift] || input.keysDown[Key::rightShift];
        case Key::control: return input.keysDown[Key::leftControl] || input.keysDown[Key::rightControl];
        case Key::alt: return input.keysDown[Key::leftAlt] || input.keysDown[Key::rightAlt];
        default: return validKey(keyCode) && input.keysDown[size_t(keyCode)];
    }
}

int GetChar() {
    if (input.typed.empty()) return 0;
    const int character = input.typed.front();
    input.typed.pop_front();
    return character;
}

void FlushKeys() {
    input.keyHits.fill(0);
    input.typed.clear();
}

int MouseX() { return input.mouseX; }
int MouseY() { return input.mouseY; }

int MouseHit(int button) {
    if (!validButton(button)) return 0;
    const int hits = input.buttonHits[size_t(button)];
    input.buttonHits[size_t(button)] = 0;
    return hits;
}

bool MouseDown(int button) { return validButton(button) && input.buttonsDown[size_t(button)]; }

void FlushMouse() { input.buttonHits.fill(0); }

void ShowMouse() {
    input.pointerHidden = false;
    applyPointerVisibility();
}

void HideMouse() {
    input.pointerHidden = true;
    applyPointerVisibility();
}

void applyPointerVisibility() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(input.pointerHidden ? SDL_DISABLE : SDL_ENABLE);
}
