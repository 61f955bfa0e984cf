#pragma once

// Three vertical colour bars, red, green and blue side by side over the box x, y, width,
// height, each a third of the width; a bar's height stands for 0 (bottom) to 255 (top).
// The picker keeps no state: the caller holds the values and decides when to pick.

// The bars with a black marker across each at its value. Leaves the colour black and
// the line width 2.
void drawColourPicker(int x, int y, int width, int height, float red, float green, float blue);

// The value under the mouse while the pointer is over that bar, else `current`. The
// left edge of each bar belongs to the bar on its left.
int pickRed(int x, int y, int width, int height, int current);
int pickGreen(int x, int y, int width, int height, int current);
int pickBlue(int x, int y, int width, int height, int current);
