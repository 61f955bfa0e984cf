#pragma once

// The quit shortcut the menu loops poll once a frame: Q held with either Windows key, or
// either Alt key held with F4, prints "InstaQuit Activated!" and ends the program with
// code 0. Only held keys count; no key hit is used up. Otherwise it does nothing.
void checkInstaQuit();
