/*
 * Draws three colour bars with a marker at each value, and maps the mouse back to a value over one
 * bar. Drawing and picking share the geometry: each bar is a third of the width, with 255 at the
 * top and 0 at the bottom.
 */
#include "assets/colour_picker.h"

#include "platform/draw.h"
#include "platform/input.h"
#include "platform/truncate.h"

namespace {

constexpr int redBar = 0, greenBar = 1, blueBar = 2;

// Width 100 gives columns of 33.333, so the bars' edges lie at fractional x.
float columnWidth(int width) { return static_cast<float>(width / 3.0); }

// The marker's row: the top of the bar for 255, one below its bottom row for 0.
int markerRow(int y, int height, float value) { return truncToInt(y + height * ((255.0 - value) / 255.0)); }

int pickFromBar(int bar, int x, int y, int width, int height, int current) {
    const double cw = columnWidth(width);
    const int mouseX = MouseX();
    const int mouseY = MouseY();
    const double left = x + bar * cw;
    // With x 0 and width 90, the green bar takes mouse x from 31 to 60; mouse x 30 falls to red.
    const bool overBar =
        mouseY >= y && double(mouseY) <= double(y) + height && mouseX > left && mouseX <= left + cw;
    if (!overBar) return current;
    // With y 0 and height 200, mouse y 50 gives 255 - 63.75, truncated to 191.
    return truncToInt(255.0 - (double(mouseY) - y) / height * 255.0);
}

}  // namespace

void drawColourPicker(int x, int y, int width, int height, float red, float green, float blue) {
    const float cw = columnWidth(width);
    SetLineWidth(cw);
    const struct {
        int red, green, blue;
        float value;
    } bars[] = {{255, 0, 0, red}, {0, 255, 0, green}, {0, 0, 255, blue}};
    for (int bar = redBar; bar <= blueBar; ++bar) {
        SetColor(bars[bar].red, bars[bar].green, bars[bar].blue);
        DrawRect(static_cast<float>(x + double(bar) * cw), float(y), cw, float(height));
    }
    SetColor(0, 0, 0);
    SetLineWidth(2.0f);
    for (int bar = redBar; bar <= blueBar; ++bar) {
        // Height 100 with value 127.5 puts the marker 50 rows down from the top.
        const auto marker = static_cast<float>(markerRow(y, height, bars[bar].value));
        // Every line includes its last point; the first stops on the next bar's left edge.
        const double right = x + (bar + 1) * double(cw) - (bar == redBar ? 0.0 : 1.0);
        DrawLine(static_cast<float>(x + double(bar) * cw), marker, static_cast<float>(right), marker);
    }
}

int pickRed(int x, int y, int width, int height, int current) {
    return pickFromBar(redBar, x, y, width, height, current);
}

int pickGreen(int x, int y, int width, int height, int current) {
    return pickFromBar(greenBar, x, y, width, height, current);
}

int pickBlue(int x, int y, int width, int height, int current) {
    return pickFromBar(blueBar, x, y, width, height, current);
}
