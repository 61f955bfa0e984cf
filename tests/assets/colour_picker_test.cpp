#include "assets/colour_picker.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/draw.h"
#include "platform/input_events.h"
#include "support/platform_state.h"

namespace {

void pointer(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    handleInputEvent(event);
}

struct Picked {
    int red, green, blue;
    bool operator==(const Picked&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Picked& picked) {
    return out << "(" << picked.red << ", " << picked.green << ", " << picked.blue << ")";
}

// Every value the three bars give with the pointer at (mouseX, mouseY); -1 where the
// pointer is off that bar.
Picked pickAt(int mouseX, int mouseY, int x, int y, int width, int height) {
    pointer(mouseX, mouseY);
    return {pickRed(x, y, width, height, -1), pickGreen(x, y, width, height, -1),
            pickBlue(x, y, width, height, -1)};
}

// The pointer and the display belong to the whole program: each test starts and ends
// with them as the program starts.
class ColourPicker : public testing::Test {
protected:
    const PlatformState state;
};

TEST_F(ColourPicker, TheBarUnderThePointerGivesItsHeightAsAValue) {
    // Bars 20 pixels wide over x 30 to 90, 100 high from y 20.
    const struct {
        int mouseX, mouseY;
        Picked picked;
    } cases[] = {
        {40, 20, {255, -1, -1}}, {40, 120, {0, -1, -1}},  {40, 70, {127, -1, -1}}, {40, 45, {191, -1, -1}},
        {40, 19, {-1, -1, -1}},  {40, 121, {-1, -1, -1}}, {30, 70, {-1, -1, -1}},  {31, 70, {127, -1, -1}},
        {50, 70, {127, -1, -1}}, {51, 70, {-1, 127, -1}}, {70, 20, {-1, 255, -1}}, {71, 20, {-1, -1, 255}},
        {90, 120, {-1, -1, 0}},  {91, 70, {-1, -1, -1}},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(pickAt(entry.mouseX, entry.mouseY, 30, 20, 60, 100), entry.picked)
            << entry.mouseX << ", " << entry.mouseY;
}

TEST_F(ColourPicker, ThirdsOfAnUnevenWidthSplitBetweenPixels) {
    // A third of 10 is 3.33: the bars end at about x 3.33, 6.67 and 10.
    const struct {
        int mouseX;
        Picked picked;
    } cases[] = {{0, {-1, -1, -1}},  {3, {255, -1, -1}}, {4, {-1, 255, -1}},
                 {6, {-1, 255, -1}}, {7, {-1, -1, 255}}, {9, {-1, -1, 255}}};
    for (const auto& entry : cases)
        EXPECT_EQ(pickAt(entry.mouseX, 0, 0, 0, 10, 50), entry.picked) << entry.mouseX;
}

TEST_F(ColourPicker, AFlatPickerGivesNoNumberOutOfNothing) {
    pointer(5, 7);
    EXPECT_EQ(pickRed(0, 7, 30, 0, -1), 0);  // on the only row: 0 of 0 rows down
}

bool black(int x, int y) {
    const uint32_t pixel = readDisplayPixels(x, y, 1, 1).pixels.at(0);
    return (pixel & 0xFFFFFF) == 0;
}

TEST_F(ColourPicker, DrawsTheBarsWithAMarkerAtEachValue) {
    ASSERT_TRUE(openDisplay(128, 160, 0, 60)) << "no GL display: run with SDL_VIDEODRIVER=offscreen";
    SetBlend(BlendMode::Solid);
    SetColor(255, 255, 255);
    DrawRect(0, 0, 128, 160);
    drawColourPicker(30, 20, 60, 100, 255.0f, 0.0f, 128.0f);

    const uint32_t red = readDisplayPixels(40, 60, 1, 1).pixels.at(0);
    const uint32_t green = readDisplayPixels(60, 60, 1, 1).pixels.at(0);
    const uint32_t blue = readDisplayPixels(80, 60, 1, 1).pixels.at(0);
    EXPECT_EQ(red & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(green & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(blue & 0xFFFFFF, 0xFF0000u);
    EXPECT_TRUE(black(40, 20));  // red 255: the top row
    EXPECT_FALSE(black(40, 23));
    EXPECT_TRUE(black(60, 120));  // green 0: on the bottom edge
    EXPECT_FALSE(black(60, 116));
    EXPECT_TRUE(black(80, 69));  // blue 128: 20 + trunc(100 x 127 / 255)
    EXPECT_FALSE(black(80, 66));
    EXPECT_FALSE(black(80, 72));
    EXPECT_EQ(drawState().red + drawState().green + drawState().blue, 0);
    EXPECT_FLOAT_EQ(drawState().lineWidth, 2.0f);
}

}  // namespace
