/*
 * Maps SDL scancodes to Windows virtual-key codes: letters, digits, function keys and keypad
 * digits by their offset within SDL's contiguous runs, every other key by searching a table, and a
 * key found in neither to 0.
 */
#include "platform/key_codes.h"

namespace {

struct KeyPair {
    SDL_Scancode scancode;
    int virtualKey;
};

// Keys outside the letter, digit and function-key runs.
constexpr KeyPair namedKeys[] = {
    {SDL_SCANCODE_RETURN, 13},       {SDL_SCANCODE_ESCAPE, 27},      {SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, 9},           {SDL_SCANCODE_SPACE, 32},       {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_EQUALS, 187},      {SDL_SCANCODE_LEFTBRACKET, 219}, {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_BACKSLASH, 220},   {SDL_SCANCODE_NONUSHASH, 220},  {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_APOSTROPHE, 222},  {SDL_SCANCODE_GRAVE, 192},      {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_PERIOD, 190},      {SDL_SCANCODE_SLASH, 191},      {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_PRINTSCREEN, 44},  {SDL_SCANCODE_SCROLLLOCK, 145}, {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_INSERT, 45},       {SDL_SCANCODE_HOME, 36},        {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_DELETE, 46},       {SDL_SCANCODE_END, 35},         {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_RIGHT, 39},        {SDL_SCANCODE_LEFT, 37},        {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_UP, 38},           {SDL_SCANCODE_NUMLOCKCLEAR, 144}, {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_KP_MULTIPLY, 106}, {SDL_SCANCODE_KP_MINUS, 109},   {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_ENTER, 13},     {SDL_SCANCODE_KP_0, 96},        {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_NONUSBACKSLASH, 226}, {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_LCTRL, 162},       {SDL_SCANCODE_LSHIFT, 160},     {SDL_SCANCODE_LALT, 164},
    {SDL_SCANCODE_LGUI, 91},         {SDL_SCANCODE_RCTRL, 163},      {SDL_SCANCODE_RSHIFT, 161},
    {SDL_SCANCODE_RALT, 165},        {SDL_SCANCODE_RGUI, 92},
};

}  // namespace

int virtualKeyOf(SDL_Scancode scancode) {
    // For example, SDL_SCANCODE_C is two past A, so it gives 65 + 2 = 67, the ASCII 'C'.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 65 + (scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return 49 + (scancode - SDL_SCANCODE_1);
    // SDL places 0 after 9, while virtual-key 48 comes before 49, so 0 is handled apart from the
    // 1-9 run.
    if (scancode == SDL_SCANCODE_0) return 48;
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return 112 + (scancode - SDL_SCANCODE_F1);
    // F13 carries on at 124 because F12 ends at 112 + 11 = 123.
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24) return 124 + (scancode - SDL_SCANCODE_F13);
    // Keypad 1-9 give 97-105; keypad 0 is in the table as 96, since SDL places it after keypad 9.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) return 97 + (scancode - SDL_SCANCODE_KP_1);
    // A linear search in which several scancodes share a code, so Return and keypad Enter both
    // give 13, and backslash and the non-US hash key both give 220.
    for (const KeyPair& pair : namedKeys)
        if (pair.scancode == scancode) return pair.virtualKey;
    return 0;
}
