#pragma once

// The front end: everything between the end of asset loading and the end of the program.

// Offers the display modes, sets the default settings and loads the saved ones, asks the
// first-run window question, loads the best scores, opens the game's display, makes the
// menu's sea and image pile, plays the start banner and runs the front end. Never returns.
[[noreturn]] void startFrontEnd();

// Takes the pilot name on a first run (an empty name), then runs the main menu and the
// screens behind it until the player quits. Never returns.
[[noreturn]] void runFrontEnd();
