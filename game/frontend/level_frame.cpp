/*
 * Draws the frame circle and launch disc that the mission screens share, plays their circle and
 * white-veil transitions, and wraps the playing of a mission. Each transition frame polls input,
 * redraws the menu at full alpha, draws its shape and flips the display, so input keeps flowing
 * while an animation runs. The drawing helpers leave colour, alpha and polygon mode as they set
 * them for whatever draws next.
 */
#include "game/frontend/level_frame.h"

#include "assets/print_line.h"
#include "game/datafiles/user_settings.h"
#include "game/frame_input.h"
#include "game/frontend/circle_outline.h"
#include "game/frontend/gui_text.h"
#include "game/frontend/main_menu.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/number_text.h"
#include "platform/truncate.h"

namespace {

constexpr int32_t launchDiscRadius = 80;
constexpr int32_t frameRadius = 500;

// What the widgets set through OpenGL before they draw.
void smoothLines() {
    // Set after drawMenu and before the shapes, so the outlines come out smoothed and 4 pixels
    // wide.
    setLineSmoothing(true);
    setGlLineWidth(4.0f);
}

void whiteDisc(double x, double y, double radius) {
    SetColor(255, 255, 255);
    SetAlpha(0.7f);
    // The origin is reset so that the oval lands at the given corner whatever origin was left set
    // before.
    SetOrigin(0.0f, 0.0f);
    const auto diameter = static_cast<float>(2 * radius);
    DrawOval(static_cast<float>(x - radius), static_cast<float>(y - radius), diameter, diameter);
}

// A translucent white disc with a black outline.
void framedCircle(int32_t x, int32_t y, double radius) {
    whiteDisc(x, y, radius);
    SetAlpha(1.0f);
    SetColor(0, 0, 0);
    // The radius is truncated and picks its own segment count: the 500 frame gets 500 / 5.5,
    // truncated to 90, and the 80 launch disc gets 80.
    drawCircleOutline(x, y, truncToInt(radius), 0);
}

// The white disc outlined by drawing the same oval again in polygon-outline mode.
void outlinedDisc(int32_t x, int32_t y, double radius) {
    whiteDisc(x, y, radius);
    setPolygonOutline(true);
    SetColor(0, 0, 0);
    SetAlpha(1.0f);
    const auto diameter = static_cast<float>(2 * radius);
    DrawOval(static_cast<float>(x - radius), static_cast<float>(y - radius), diameter, diameter);
    setPolygonOutline(false);
}

template <typename Draw>
void circleFrame(Draw&& draw) {
    pollFrameInput();
    drawMenu(1.0f);
    smoothLines();
    draw();
    flipDisplay();
}

void flyingCircleFrame(int32_t x0, int32_t y0, int32_t distance) {
    // The radius is a tenth of the distance flown, so the circle grows from 0 to 88 while it
    // flies.
    circleFrame([&] { framedCircle(x0 + distance, y0, distance / 10.0); });
}

void frameCircleFrame(int32_t x, int32_t y, int32_t radius) {
    circleFrame([&] { framedCircle(x, y, radius); });
}

void outlinedDiscFrame(int32_t x, int32_t y, int32_t radius) {
    circleFrame([&] { outlinedDisc(x, y, radius); });
}

void whiteVeilFrame(float alpha) {
    pollFrameInput();
    drawMenu(1.0f);
    SetColor(255, 255, 255);
    SetAlpha(alpha);
    DrawRect(0.0f, 0.0f, float(displayWidth()), float(displayHeight()));
    flipDisplay();
}

}  // namespace

void drawLevelFrame(int32_t cx, int32_t cy, int32_t withLaunch) {
    drawMenu(1.0f);
    smoothLines();
    // Only the value 1 draws the launch disc; any other value leaves it out.
    if (withLaunch == 1) framedCircle(cx - 570, cy + 25, launchDiscRadius);
    framedCircle(cx, cy, frameRadius);
}

void transitionIn(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    // 23 flight frames from 0 to 880 in steps of 40, then 11 frame-circle frames from 100 to 500.
    for (int32_t distance = 0; distance <= 880; distance += 40) flyingCircleFrame(x0, y0, distance);
    for (int32_t radius = 100; radius <= 500; radius += 40) frameCircleFrame(x1, y1, radius);
}

void transitionOut(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    for (int32_t radius = 500; radius >= 100; radius -= 40) frameCircleFrame(x1, y1, radius);
    // The flight runs back from 900 to 20, again 23 frames, after the 11 shrinking frame-circle
    // frames.
    for (int32_t distance = 900; distance >= 20; distance -= 40) flyingCircleFrame(x0, y0, distance);
}

void whiteOutTransition(int32_t x, int32_t y) {
    // 26 disc frames from 0 to 1000, then the veil's alpha rises from 0.7 in float steps of 0.01.
    for (int32_t radius = 0; radius <= 1000; radius += 40) outlinedDiscFrame(x, y, radius);
    for (float alpha = 0.7f; alpha <= 1.0f; alpha += 0.01f) whiteVeilFrame(alpha);
}

void whiteInTransition(int32_t x, int32_t y) {
    for (float alpha = 1.0f; alpha >= 0.7f; alpha -= 0.01f) whiteVeilFrame(alpha);
    // The veil thins first, then the disc shrinks through the same 26 radii from 1000 to 0.
    for (int32_t radius = 1000; radius >= 0; radius -= 40) outlinedDiscFrame(x, y, radius);
}

std::shared_ptr<guiText> createLaunchLabel(int32_t cx, int32_t cy) {
    SetImageFont(frontEndFont36);
    const std::string text = "Launch";
    // The font is selected first so TextWidth measures in the 36-pixel font; half that width is
    // taken off to centre the label.
    return guiText::Create(cx - 570 - TextWidth(text) / 2, cy, text);
}

bool pointerInLaunchZone(int32_t cx, int32_t cy) {
    return pointerWithin(cx - 540, cy + 25, launchDiscRadius);
}

bool pointerWithin(int32_t x, int32_t y, int32_t radius) {
    // Offsets and squares are in 64 bits: a pointer at (3, 4) from the centre gives 25, inside a
    // radius of 5 since 25 <= 25.
    const int64_t dx = int64_t{MouseX()} - x;
    const int64_t dy = int64_t{MouseY()} - y;
    return dx * dx + dy * dy <= int64_t{radius} * radius;
}

int32_t playFromFrame(const std::function<int32_t()>& play) {
    SetImageFont(frontEndFont20);
    // Read once before the mission, so the pointer is shown afterwards exactly when it was hidden.
    const bool fullScreen = userSettings.windowed == 0;
    if (fullScreen) HideMouse();
    const int32_t result = play();
    printLine("Survival percentage: " + intToText(result));
    if (fullScreen) ShowMouse();
    MouseHit(1);
    SetBlend(BlendMode::Alpha);
    return result;
}
