#pragma once

#include <string>
#include <string_view>

// Word-wrapped text in the current font, colour, alpha and blend mode.

// Takes the first word and the space after it off the front of `text` and returns
// the word. Two spaces in a row give an empty word, as does a leading space.
std::string_view popWord(std::string_view& text);

// Draws the text wrapped greedily to `width` pixels, its first line at (x, y) and each
// further line `spacing` pixels below the one before, and returns the height of the
// block. A word that does not fit goes to the next line, even when the line it leaves
// is empty. At most 31 lines are laid out; words past them are not drawn.
int drawWrappedText(const std::string& text, int x, int y, int width, int spacing);
// The height drawWrappedText would return, with nothing drawn.
int wrappedTextHeight(const std::string& text, int width, int spacing);

// The text wrapped inside a black box at 0.7 x alpha, drawn in (r, g, b) at alpha.
// Leaves the alpha blend mode and rotation 0 set.
void drawTextBox(const std::string& text, int x, int y, int width, float alpha, int r, int g, int b);
