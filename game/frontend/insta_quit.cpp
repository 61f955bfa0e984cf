/*
 * Reads held keys on each call and ends the program when either quit shortcut is down.
 */
#include "game/frontend/insta_quit.h"

#include "assets/print_line.h"
#include "platform/input.h"
#include "platform/key_codes.h"
#include "platform/program.h"

namespace {

bool quitShortcutHeld() {
    // Both shortcuts read held state, so the check fires on whatever frame first sees the keys
    // down.
    const bool windowsQ = KeyDown(Key::q) && (KeyDown(Key::leftWindows) || KeyDown(Key::rightWindows));
    const bool altF4 = KeyDown(Key::f4) && (KeyDown(Key::leftAlt) || KeyDown(Key::rightAlt));
    return windowsQ || altF4;
}

}  // namespace

void checkInstaQuit() {
    if (!quitShortcutHeld()) return;
    printLine("InstaQuit Activated!");
    endProgram(0);
}
