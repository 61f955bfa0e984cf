/*
 * Draws widgets on a real 320×240 GL display and checks them by reading pixels back, mostly within
 * a tolerance of 3 per channel. Input reaches widgets through synthetic SDL events passed to
 * handleInputEvent. The cases cover hit-testing for labels and sliders, segment counts for
 * circles, outlines, rings with a clock-driven dot, slider and dial values, and the InstaQuit
 * shortcut, whose exit is caught by expectProgramEnd. Most tests also check the draw state that a
 * widget leaves behind, since later drawing inherits it.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "game/frontend/circle_outline.h"
#include "game/frontend/dial.h"
#include "game/frontend/gui_text.h"
#include "game/frontend/insta_quit.h"
#include "game/frontend/ring.h"
#include "game/frontend/slider.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/input_events.h"
#include "support/output_capture.h"
#include "support/program_end.h"
#include "support/program_state.h"
#include "support/sdl_events.h"

namespace {

struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& pixel) {
    return out << "(" << pixel.red << ", " << pixel.green << ", " << pixel.blue << ")";
}

Rgb pixelAt(int x, int y) {
    const uint32_t value = readDisplayPixels(x, y, 1, 1).pixels.at(0);
    // A pixel's lowest byte is red, the next is green and the third is blue.
    return {int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF)};
}

::testing::AssertionResult near(Rgb actual, Rgb expected) {
    // Each channel may differ by up to 3, which allows for blending and rounding differences
    // between GL drivers.
    if (std::abs(actual.red - expected.red) <= 3 && std::abs(actual.green - expected.green) <= 3 &&
        std::abs(actual.blue - expected.blue) <= 3)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << actual << " where " << expected << " was expected";
}

void key(SDL_Scancode scancode, bool pressed) { handleInputEvent(keyEventOf(scancode, pressed)); }

void pointer(int x, int y) { handleInputEvent(motionEventOf(x, y)); }

void leftButton(bool pressed, int x, int y) {
    handleInputEvent(buttonEventOf(SDL_BUTTON_LEFT, pressed, x, y));
}

// Widgets draw on a real GL context (offscreen in CI) in the front end's alpha blend mode.
class Widgets : public ProgramStateTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(openDisplay(320, 240, 0, 60)) << "no GL display: run with SDL_VIDEODRIVER=offscreen";
        SetBlend(BlendMode::Alpha);
    }

    // Fills in solid mode so the backdrop is exact, then restores the alpha mode that SetUp chose.
    static void fill(int red, int green, int blue) {
        SetBlend(BlendMode::Solid);
        SetAlpha(1.0f);
        SetColor(red, green, blue);
        DrawRect(0, 0, 320, 240);
        SetBlend(BlendMode::Alpha);
    }
};

TEST_F(Widgets, LabelContainsItsTextBoxWithAllFourEdges) {
    const auto label = guiText::Create(40, 20, "Launch");
    const int right = 40 + TextWidth("Launch");
    const int bottom = 20 + TextHeight("Launch");
    const struct {
        int x, y;
        bool inside;
    } cases[] = {
        {40, 20, true},         {right, bottom, true},   {right, 20, true}, {40, bottom, true},
        {right + 1, 25, false}, {50, bottom + 1, false}, {39, 25, false},   {50, 19, false},
    };
    // Both edges count as inside: the corner at width and height past the origin is in, and one
    // pixel beyond any edge is out.
    for (const auto& entry : cases)
        EXPECT_EQ(label->Contains(entry.x, entry.y), entry.inside) << entry.x << ", " << entry.y;
}

TEST_F(Widgets, LabelMeasuresInTheFontSelectedNow) {
    const auto label = guiText::Create(0, 0, "New Mission");
    const int builtInRight = TextWidth("New Mission");
    EXPECT_FALSE(label->Contains(builtInRight + 5, 5));
    const std::vector<ImageFontRef> fonts =
        LoadImageFonts(TALVORIC_BUILD_DIR "/Data/Font.dfont", std::array{36});
    ASSERT_EQ(fonts.size(), 1u);
    SetImageFont(fonts.front());
    EXPECT_TRUE(label->Contains(builtInRight + 5, 5));
    EXPECT_TRUE(label->Contains(5, 30));
}

TEST_F(Widgets, LabelDrawLeavesItsColourAndAlphaSet) {
    guiText::Create(10, 10, "Quit")->Draw(10, 20, 30, 0.5f);
    // Draw leaves its colour and alpha set, so whatever is drawn next inherits them.
    EXPECT_EQ(drawState().red, 10);
    EXPECT_EQ(drawState().green, 20);
    EXPECT_EQ(drawState().blue, 30);
    EXPECT_FLOAT_EQ(drawState().alpha, 0.5f);
}

TEST_F(Widgets, TheRadiusChoosesTheSegmentCountUnlessOneIsGiven) {
    const struct {
        int radius, segments, count;
    } cases[] = {
        {100, 0, 100}, {101, 0, 28}, {7, 0, 7},    {250, 0, 71}, {300, 0, 85},
        {301, 0, 66},  {400, 0, 88}, {401, 0, 72}, {500, 0, 90}, {700, 0, 127},
        {0, 0, 0},     {50, 12, 12}, {0, 5, 5},    {-5, 0, 0},   {10, -3, 0},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(circleSegmentCount(entry.radius, entry.segments), entry.count)
            << entry.radius << " " << entry.segments;
}

TEST_F(Widgets, CircleOutlinePassesThroughItsFourCompassPoints) {
    // Smoothed lines (left on by any earlier ring or slider) would blur the one-pixel outline.
    setLineSmoothing(false);
    SetColor(255, 255, 255);
    SetAlpha(1.0f);
    SetLineWidth(1.0f);
    // The outline must light the four points at radius 30, while the centre and a point inside, at
    // (80, 60), stay black.
    drawCircleOutline(60, 60, 30, 0);
    for (const auto& [x, y] : {std::pair{90, 60}, {60, 90}, {30, 60}, {60, 30}})
        EXPECT_TRUE(near(pixelAt(x, y), {255, 255, 255})) << x << ", " << y;
    EXPECT_TRUE(near(pixelAt(60, 60), {0, 0, 0}));
    EXPECT_TRUE(near(pixelAt(80, 60), {0, 0, 0}));

    clearDisplay();
    drawCircleOutline(60, 60, 0, 0);
    // A radius of 0 must draw nothing anywhere in the area.
    for (const uint32_t pixel : readDisplayPixels(0, 0, 120, 120).pixels) ASSERT_EQ(pixel & 0xFFFFFF, 0u);
}

TEST_F(Widgets, RingIsATranslucentDiscWithABlackOutline) {
    fill(0, 0, 255);
    Ring::Create(100, 100, 50, 0)->Draw(1.0f);
    // With an alpha blend over the blue fill, the centre (178, 178, 255) fits white at about 0.7
    // alpha. The outline at the radius, x = 150, is black, and y = 157 lies beyond it, so it stays
    // blue.
    EXPECT_TRUE(near(pixelAt(100, 100), {178, 178, 255}));
    EXPECT_TRUE(near(pixelAt(150, 100), {0, 0, 0}));
    EXPECT_TRUE(near(pixelAt(100, 157), {0, 0, 255}));
    // The colour is left white, and the line width is left at 4 for later drawing.
    EXPECT_EQ(drawState().red + drawState().green + drawState().blue, 3 * 255);
    EXPECT_FLOAT_EQ(drawState().alpha, 1.0f);
    EXPECT_FLOAT_EQ(drawState().lineWidth, 4.0f);

    fill(0, 0, 255);
    Ring::Create(100, 100, 50, 0)->Draw(0.5f);  // half the radius
    // At a scale of 0.5 the outline moves to 25 pixels from the centre, and 40 pixels out is
    // untouched blue.
    EXPECT_TRUE(near(pixelAt(125, 100), {0, 0, 0}));
    EXPECT_TRUE(near(pixelAt(140, 100), {0, 0, 255}));
}

TEST_F(Widgets, RingDotCirclesClockwiseOnceEvery1800Milliseconds) {
    const struct {
        uint32_t clock;
        float scale;
        int dotX, dotY;
    } cases[] = {
        {0, 1.0f, 150, 100},   {1800, 1.0f, 150, 100}, {3600 * 1000, 1.0f, 150, 100},
        {450, 1.0f, 100, 150}, {900, 1.0f, 50, 100},   {1800, 0.5f, 125, 100},
    };
    for (const auto& entry : cases) {
        // The clock source returns the entry's time, so the dot's position is fixed for the draw.
        setClockSource([&] { return entry.clock; });
        fill(0, 0, 255);
        Ring::Create(100, 100, 50, 1)->Draw(entry.scale);
        EXPECT_TRUE(near(pixelAt(entry.dotX, entry.dotY), {255, 255, 0})) << entry.clock;
    }
    fill(0, 0, 255);
    Ring::Create(100, 100, 50, 0)->Draw(1.0f);  // no dot without the flag
    EXPECT_TRUE(near(pixelAt(150, 100), {0, 0, 0}));
}

TEST_F(Widgets, SliderFollowsTheHeldButtonInsideItsBox) {
    const struct {
        int x, y;
        bool held;
        float value;
    } cases[] = {
        {200, 200, true, 0.5f}, {95, 200, true, 0.0f},   {305, 200, true, 1.0f},  {90, 200, true, 0.0f},
        {310, 205, true, 1.0f}, {150, 210, true, 0.25f}, {150, 190, true, 0.25f}, {89, 200, true, 0.4f},
        {311, 200, true, 0.4f}, {200, 211, true, 0.4f},  {200, 189, true, 0.4f},  {200, 200, false, 0.4f},
    };
    for (const auto& entry : cases) {
        const auto slider = Slider::Create(100, 200, 200);
        slider->value = 0.4f;
        if (entry.held) {
            leftButton(true, entry.x, entry.y);
        } else {
            leftButton(false, 0, 0);
            pointer(entry.x, entry.y);
        }
        slider->Update();
        EXPECT_FLOAT_EQ(slider->value, entry.value)
            << entry.x << ", " << entry.y << (entry.held ? " held" : "");
    }
}

// The slider's texts against the same texts drawn alone in the same place.
class SliderTexts : public Widgets {
protected:
    // A 90×14 area, big enough to hold each text that is compared.
    std::vector<uint32_t> region(int x, int y) { return readDisplayPixels(x, y, 90, 14).pixels; }

    std::vector<uint32_t> textAlone(const std::string& text, int x, int y) {
        fill(255, 255, 255);
        SetColor(0, 0, 0);
        SetAlpha(1.0f);
        DrawText(text, float(x), float(y));
        std::vector<uint32_t> pixels = region(x, y);
        // Checks that at least one pixel has red below 128, so an empty region cannot match an
        // empty one.
        EXPECT_TRUE(
            std::any_of(pixels.begin(), pixels.end(), [](uint32_t pixel) { return (pixel & 0xFF) < 128; }))
            << "nothing of \"" << text << "\" was drawn";
        return pixels;
    }
};

TEST_F(SliderTexts, ShowTheValueBelowAndTheLabelCentredAbove) {
    const struct {
        float value, scale, offset;
        bool wholeNumber;
        const char* shown;
    } cases[] = {
        {0.0f, 14.0f, 1.0f, true, "1"},    {0.5f, 14.0f, 1.0f, true, "8"},
        {1.0f, 14.0f, 1.0f, true, "15"},   {0.3f, 100.0f, 0.0f, true, "30"},
        {1.0f, 100.0f, 0.0f, true, "100"}, {0.25f, 1.0f, 0.5f, false, "0.750000000"},
    };
    for (const auto& entry : cases) {
        const auto slider = Slider::Create(100, 150, 100);
        slider->value = entry.value;
        fill(255, 255, 255);
        slider->Draw("Escorts", entry.scale, entry.offset, entry.wholeNumber);
        const std::vector<uint32_t> value = region(110, 160);
        // The label is centred on the slider's middle: 100 + 100 / 2 = 150.
        const int labelX = 150 - TextWidth("Escorts") / 2;
        const std::vector<uint32_t> label = region(labelX, 110);
        EXPECT_EQ(value, textAlone(entry.shown, 110, 160)) << entry.shown;
        EXPECT_EQ(label, textAlone("Escorts", labelX, 110));
    }
}

TEST_F(Widgets, SliderKnobSitsAtItsValue) {
    const auto slider = Slider::Create(100, 100, 100);
    slider->value = 0.75f;
    fill(255, 255, 255);
    slider->Draw("", 1.0f, 0.0f, true);
    // At value 0.75 on a slider from x = 100 with width 100, the knob centre is at 100 + 0.75 ×
    // 100 = 175.
    EXPECT_TRUE(near(pixelAt(175, 100), {200, 200, 255}));  // the knob's pale centre
    EXPECT_TRUE(near(pixelAt(175, 94), {0, 0, 0}));         // its black rim
    EXPECT_TRUE(near(pixelAt(130, 100), {0, 0, 0}));        // the track
    EXPECT_TRUE(near(pixelAt(130, 104), {255, 255, 255}));
}

TEST_F(Widgets, DialTakesTheDirectionOfAPointInTurns) {
    const auto dial = Dial::Create(50, 50, 20);
    const struct {
        int x, y;
        float value;
    } cases[] = {{60, 50, 0.0f}, {50, 80, 0.25f}, {20, 50, 0.5f}, {50, 40, -0.25f}, {60, 60, 0.125f}};
    for (const auto& entry : cases) {
        dial->SetFromPoint(entry.x, entry.y);
        EXPECT_FLOAT_EQ(dial->value, entry.value) << entry.x << ", " << entry.y;
    }
}

TEST_F(Widgets, DialOutlinesItsDiscAndLeavesShapesFilledAfterwards) {
    Dial::Create(60, 60, 30)->Draw();
    // The centre keeps the disc's fill colour, so the outline pass is drawn over the disc, not
    // instead of it.
    EXPECT_TRUE(near(pixelAt(60, 60), {90, 90, 179}));  // the outline pass does not cover the disc
    SetColor(255, 255, 255);
    DrawRect(150, 150, 20, 20);
    // After the dial, a plain DrawRect still fills solid, so the dial turns outline mode back off.
    EXPECT_TRUE(near(pixelAt(160, 160), {255, 255, 255}));
}

using InstaQuit = ProgramStateTest;

TEST_F(InstaQuit, EndsTheProgramOnlyForAWholeShortcut) {
    const struct {
        std::vector<SDL_Scancode> held;
        bool quits;
    } cases[] = {
        {{SDL_SCANCODE_Q, SDL_SCANCODE_LGUI}, true},
        {{SDL_SCANCODE_RGUI, SDL_SCANCODE_Q}, true},
        {{SDL_SCANCODE_LALT, SDL_SCANCODE_F4}, true},
        {{SDL_SCANCODE_F4, SDL_SCANCODE_RALT}, true},
        {{SDL_SCANCODE_Q}, false},
        {{SDL_SCANCODE_LGUI}, false},
        {{SDL_SCANCODE_LALT}, false},
        {{SDL_SCANCODE_F4}, false},
        {{SDL_SCANCODE_Q, SDL_SCANCODE_LALT}, false},
        {{SDL_SCANCODE_LGUI, SDL_SCANCODE_F4}, false},
        {{SDL_SCANCODE_LCTRL, SDL_SCANCODE_F4}, false},
    };
    for (const auto& entry : cases) {
        for (const SDL_Scancode scancode : entry.held) key(scancode, true);
        auto out = captureStdout();
        if (entry.quits) {
            // The program end is caught, and its exit code must be 0.
            EXPECT_EQ(expectProgramEnd(checkInstaQuit).code, 0);
        } else {
            checkInstaQuit();
        }
        EXPECT_EQ(out.text(), entry.quits ? "InstaQuit Activated!\n" : "");
        // Releasing every key after each case means no key stays held into the next case.
        for (const SDL_Scancode scancode : entry.held) key(scancode, false);
    }
}

TEST_F(InstaQuit, LeavesKeyHitsForTheScreen) {
    key(SDL_SCANCODE_Q, true);
    key(SDL_SCANCODE_LALT, true);
    checkInstaQuit();
    // checkInstaQuit must not consume the hits that the two presses recorded, so each still reads
    // as 1 afterwards.
    EXPECT_EQ(KeyHit(81), 1);
    EXPECT_EQ(KeyHit(164), 1);
}

}  // namespace
