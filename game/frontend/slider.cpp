/*
 * Positions, drags and draws a slider. Create sets the track's place and width, Update moves value
 * from the pointer, and Draw renders the track, knob, label and value from the same four fields.
 * The methods share no other state, so the owner may set value between them.
 */
#include "game/frontend/slider.h"

#include "platform/draw.h"
#include "platform/input.h"
#include "platform/number_text.h"
#include "platform/truncate.h"

namespace {

constexpr int32_t grabMargin = 10;

}  // namespace

std::shared_ptr<Slider> Slider::Create(int32_t x, int32_t y, int32_t width) {
    auto slider = std::make_shared<Slider>();
    slider->x = x;
    slider->y = y;
    slider->width = width;
    return slider;
}

void Slider::Update() {
    const int64_t mouseX = MouseX();
    const int64_t mouseY = MouseY();
    // Widened to 64 bits so that x + width and the margins cannot overflow int32.
    const int64_t left = x, right = int64_t{x} + width;
    const bool grabbed = MouseDown(1) && mouseX >= left - grabMargin && mouseX <= right + grabMargin &&
                         mouseY >= int64_t{y} - grabMargin && mouseY <= int64_t{y} + grabMargin;
    if (!grabbed) return;
    // Inside the grab box but past an end, the knob pins to that end. Between the ends, x 100,
    // width 200 and the pointer at 150 give 0.25.
    if (mouseX < left) {
        value = 0.0f;
    } else if (mouseX > right) {
        value = 1.0f;
    } else {
        value = static_cast<float>(double(mouseX - left) / width);
    }
}

void Slider::Draw(const std::string& label, float scale, float offset, bool wholeNumber) const {
    setLineSmoothing(true);
    setGlLineWidth(3.0f);

    SetAlpha(1.0f);
    SetColor(0, 0, 0);
    DrawLine(float(x), float(y), static_cast<float>(double(x) + width), float(y));

    const double knob = x + double(width) * value;
    DrawOval(static_cast<float>(knob - 7), static_cast<float>(y - 7.0), 14.0f, 14.0f);
    SetColor(200, 200, 255);
    DrawOval(static_cast<float>(knob - 4), static_cast<float>(y - 4.0), 8.0f, 8.0f);
    SetAlpha(1.0f);
    SetColor(0, 0, 0);

    DrawText(label, static_cast<float>(int64_t{x} + width / 2 - TextWidth(label) / 2),
             static_cast<float>(y - 40.0));
    const double shown = double(scale) * value;
    // For whole numbers both parts are truncated separately: scale 100, value 0.257 and offset 1.9
    // give 25 + 1 = 26.
    const std::string valueText = wholeNumber ? intToText(int64_t{truncToInt(shown)} + truncToInt(offset))
                                              : floatToText(shown + offset);
    DrawText(valueText, static_cast<float>(x + 10.0), static_cast<float>(y + 10.0));
}
