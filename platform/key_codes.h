#pragma once

#include <SDL2/SDL_scancode.h>

// The Windows virtual-key code of a physical key, or 0 for a key without one.
int virtualKeyOf(SDL_Scancode scancode);

// The Windows virtual-key codes the program tests by name. Shift, control and alt stand
// for either key of their pair.
namespace Key {
constexpr int backspace = 8, tab = 9, enter = 13, escape = 27, space = 32;
constexpr int shift = 16, control = 17, alt = 18;
constexpr int up = 38, down = 40;
constexpr int n = 78, q = 81, y = 89;
constexpr int leftWindows = 91, rightWindows = 92;
constexpr int f4 = 115;
constexpr int leftShift = 160, rightShift = 161, leftControl = 162, rightControl = 163;
constexpr int leftAlt = 164, rightAlt = 165;
constexpr int tilde = 192;
}  // namespace Key
