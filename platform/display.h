#pragma once

#include <string>
#include <vector>

#include "platform/pixmap.h"

struct DisplayMode {
    int width = 0;
    int height = 0;
    int depth = 0;
    int hertz = 0;
};

// Full-screen modes the display offers, in ascending order (see orderDisplayModes).
std::vector<DisplayMode> listDisplayModes();
// Sorts by width, then height, depth and refresh rate, smallest first: the order the
// game's choice of offered modes was made for (SDL lists the largest first).
void orderDisplayModes(std::vector<DisplayMode>& modes);

// Depth 0 opens a window; any other depth a full-screen mode. Images and fonts loaded
// before stay usable after closing and reopening. False when it cannot be opened.
bool openDisplay(int width, int height, int depth, int hertz);
void closeDisplay();
bool displayOpen();
int displayWidth();
int displayHeight();

// Presents the frame, paced to 60 Hz (vsync where it works, else a sleep to the next
// 1/60 s deadline).
void flipDisplay();
// Without pacing the flip only presents (vsync aside). The game always paces; tests
// that count frames turn it off so that they spend no time asleep.
void setFlipPacing(bool paced);
// Clears the back buffer to black.
void clearDisplay();
// The back buffer's pixels (rows top to bottom) after the pending draws, for the tests
// and the screenshot tool; empty while the display is closed.
Pixmap readDisplayPixels(int x, int y, int width, int height);

// Captions the window and the dialogs.
void setAppTitle(const std::string& title);
const std::string& appTitle();

// Pumps the system's events into the input state; the game calls it once a frame.
// A request to close the window ends the program, like the quit shortcut.
void pollSystem();
