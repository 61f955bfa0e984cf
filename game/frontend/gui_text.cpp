#include "game/frontend/gui_text.h"

#include "platform/draw.h"

std::shared_ptr<guiText> guiText::Create(int32_t x, int32_t y, const std::string& text) {
    auto label = std::make_shared<guiText>();
    label->x = x;
    label->y = y;
    label->text = text;
    return label;
}

void guiText::Draw(int red, int green, int blue, float alpha) const {
    SetColor(red, green, blue);
    SetAlpha(alpha);
    DrawText(text, float(x), float(y));
}

bool guiText::Contains(int32_t px, int32_t py) const {
    // In 64 bits: a label near the edge of the integer range must not wrap around.
    const int64_t right = int64_t{x} + TextWidth(text);
    const int64_t bottom = int64_t{y} + TextHeight(text);
    return px >= x && px <= right && py >= y && py <= bottom;
}
