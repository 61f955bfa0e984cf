#include "game/hud/hud_message.h"

#include "game/frame_time.h"
#include "game/hud/text_box.h"
#include "platform/draw.h"

std::shared_ptr<HudMessage> HudMessage::Create(const std::string& text, int r, int g, int b, int width) {
    auto message = std::make_shared<HudMessage>();
    message->fullText = text;
    message->red = r;
    message->green = g;
    message->blue = b;
    message->width = width;
    // Measured without drawing: a text of one long word would hand every letter of it to
    // the renderer, though none shows.
    message->height = wrappedTextHeight(text, width, 3);
    return message;
}

void HudMessage::Update() {
    // One typing step per frame: with frameTime 0 (paused) the timer would never pay
    // its debt, so a loop here would never end. The shown text is where the typing has
    // got to: each character costs the same however long the rest of the text is.
    if (shownText.size() < fullText.size()) {
        typeTimer = static_cast<float>(double{typeTimer} - frameTime);
        while (typeTimer <= 0 && shownText.size() < fullText.size()) {
            typeTimer = static_cast<float>(double{typeTimer} + typeInterval);
            shownText += fullText[shownText.size()];
        }
    }
    life = static_cast<float>(double{life} - frameTime);
}

void HudMessage::Draw(int x, int y) {
    float alpha = 1.0f;
    if (life < 0) {
        alpha = 0.0f;
    } else if (life <= fadeTime) {
        alpha = static_cast<float>(double{life} / fadeTime);
    }
    SetColor(0, 0, 0);
    SetAlpha(static_cast<float>(0.5f * double{alpha}));
    DrawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width + 6),
             static_cast<float>(height + 6));
    SetColor(red, green, blue);
    SetAlpha(alpha);
    drawWrappedText(shownText, x + 3, y + 3, width, 3);
}
