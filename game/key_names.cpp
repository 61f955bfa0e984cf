/*
 * Keeps a table of display names indexed by key code, filled from a fixed list of code and name
 * pairs, and answers name lookups from it. fillKeyNames must run before names are shown; keyName
 * reads the table and gives an empty string for codes that index outside it.
 */
#include "game/key_names.h"

#include <utility>

// Indexed directly by key code. Every code in the built-in list is at most 226, so each fits below
// keyNameCount.
std::array<std::string, keyNameCount> keyNames;

namespace {

// In this order: where a code appears twice, the later name is the one shown.
const std::pair<int, const char*> builtInKeyList[] = {
    {1, "Mouse button (Left)"}, {2, "Mouse button (Right)"}, {4, "Mouse button (Middle)"},
    {8, "Backspace"}, {9, "Tab"}, {13, "Return"}, {12, "Clear"}, {13, "Enter"}, {16, "Shift"},
    {17, "Control"}, {18, "Alt"}, {19, "Pause"}, {20, "Caps Lock"}, {27, "Escape"}, {32, "Space"},
    {33, "Page Up"}, {34, "Page Down"}, {35, "End"}, {36, "Home"}, {37, "Left Arrow"},
    {38, "Up Arrow"}, {39, "Right Arrow"}, {40, "Down Arrow"}, {41, "Select"}, {42, "Print"},
    {43, "Execute"}, {44, "Screen"}, {45, "Insert"}, {46, "Delete"}, {47, "Help"},
    {48, "0"}, {49, "1"}, {50, "2"}, {51, "3"}, {52, "4"}, {53, "5"}, {54, "6"}, {55, "7"},
    {56, "8"}, {57, "9"},
    {65, "a"}, {66, "b"}, {67, "c"}, {68, "d"}, {69, "e"}, {70, "f"}, {71, "g"}, {72, "h"},
    {73, "i"}, {74, "j"}, {75, "k"}, {76, "l"}, {77, "m"}, {78, "n"}, {79, "o"}, {80, "p"},
    {81, "q"}, {82, "r"}, {83, "s"}, {84, "t"}, {85, "u"}, {86, "v"}, {87, "w"}, {88, "x"},
    {89, "y"}, {90, "z"},
    {91, "Sys key (Left)"}, {92, "Sys key (Right)"},
    {96, "Numpad 0"}, {97, "Numpad 1"}, {98, "Numpad 2"}, {99, "Numpad 3"}, {100, "Numpad 4"},
    {101, "Numpad 5"}, {102, "Numpad 6"}, {103, "Numpad 7"}, {104, "Numpad 8"}, {105, "Numpad 9"},
    {106, "Numpad *"}, {107, "Numpad +"}, {108, "Numpad /"}, {109, "Numpad -"}, {110, "Numpad ."},
    {111, "Numpad /"},
    {112, "F1"}, {113, "F2"}, {114, "F3"}, {115, "F4"}, {116, "F5"}, {117, "F6"}, {118, "F7"},
    {119, "F8"}, {120, "F9"}, {121, "F10"}, {122, "F11"}, {123, "F12"},
    {144, "Num Lock"}, {145, "Scroll Lock"}, {160, "Shift (Left)"}, {161, "Shift (Right)"},
    {162, "Control (Left)"}, {163, "Control (Right)"}, {164, "Alt key (Left)"},
    {165, "Alt key (Right)"}, {192, "Tilde"}, {107, "-"}, {109, "="}, {219, "{"}, {221, "}"},
    {226, "\\"}, {186, ";"}, {222, "'"}, {188, ","}, {190, "."}, {191, "/"},
};

}  // namespace

void fillKeyNames() {
    // Clearing first makes a second call give the same table as the first, with no names left over
    // from any earlier change.
    keyNames.fill("");
    // Pairs are written in list order, so a repeated code keeps its last name: 107 is written as
    // "Numpad +" and then as "-", ending as "-".
    for (const auto& [code, name] : builtInKeyList) keyNames[code] = name;
}

const std::string& keyName(int keyCode) {
    // A function-local static, so the returned reference stays valid after the call returns.
    static const std::string none;
    // Negative codes and codes of 300 or more never index the array.
    if (keyCode < 0 || keyCode >= keyNameCount) return none;
    return keyNames[keyCode];
}
