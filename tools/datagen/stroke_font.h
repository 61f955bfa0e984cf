#pragma once

#include <string>

#include "field.h"

// Our own lettering: capital letters, digits and a little punctuation drawn as round
// strokes on a grid 4 units wide and 6 units tall.
struct TextStyle {
    double height = 24.0;  // cap height in pixels
    double stroke = 3.0;   // stroke thickness in pixels
    double slant = 0.0;    // sideways shift per pixel of height (0.2 leans right)
    double gap = 1.6;      // units between letters
};

double textWidth(const std::string& text, const TextStyle& style);

// Marks the strokes of `text` in the field with 1, the top-left of the first letter at (x, y).
// Characters the font lacks leave a gap.
void drawText(Field& field, const std::string& text, double x, double y, const TextStyle& style);

// drawText centred on (cx, cy).
void drawTextCentred(Field& field, const std::string& text, double cx, double cy, const TextStyle& style);
