#pragma once

#include <SDL2/SDL_scancode.h>

// The Windows virtual-key code of a physical key, or 0 for a key without one.
int virtualKeyOf(SDL_Scancode scancode);

// Codes that stand for either of a pair of keys (Shift 16, Control 17, Alt 18).
constexpr int shiftKey = 16;
constexpr int controlKey = 17;
constexpr int altKey = 18;
