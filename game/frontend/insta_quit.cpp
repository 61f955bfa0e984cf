#include "game/frontend/insta_quit.h"

#include "assets/print_line.h"
#include "platform/input.h"
#include "platform/program.h"

namespace {

constexpr int keyQ = 81;
constexpr int keyLeftWindows = 91;
constexpr int keyRightWindows = 92;
constexpr int keyF4 = 115;
constexpr int keyLeftAlt = 164;
constexpr int keyRightAlt = 165;

bool quitShortcutHeld() {
    const bool windowsQ = KeyDown(keyQ) && (KeyDown(keyLeftWindows) || KeyDown(keyRightWindows));
    const bool altF4 = KeyDown(keyF4) && (KeyDown(keyLeftAlt) || KeyDown(keyRightAlt));
    return windowsQ || altF4;
}

}  // namespace

void checkInstaQuit() {
    if (!quitShortcutHeld()) return;
    printLine("InstaQuit Activated!");
    endProgram(0);
}
