#include "game/hud/text_box.h"

#include "platform/draw.h"

std::string_view popWord(std::string_view& text) {
    const size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
    return word;
}

namespace {

// Enough for any message or level text at the widths the game uses.
constexpr int lineLimit = 31;

// Lays the text out as drawWrappedText describes, handing each line to `place` with its
// index from 0, and returns the height of the block.
template <typename PlaceLine>
int layOutWrapped(const std::string& text, int width, int spacing, PlaceLine place) {
    const int lineHeight = TextHeight(text);
    std::string line;
    int index = 0;
    // A view, so that taking a word off the front costs the word, not the rest of a long text.
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::string word = std::string(popWord(rest)) + " ";
        if (TextWidth(word) + TextWidth(line) > width) {
            if (index == lineLimit - 1) break;
            place(line, index);
            line.clear();
            ++index;
        }
        line += word;
    }
    place(line, index);
    return index * spacing + (index + 1) * lineHeight;
}

}  // namespace

int drawWrappedText(const std::string& text, int x, int y, int width, int spacing) {
    const int lineHeight = TextHeight(text);
    return layOutWrapped(text, width, spacing, [&](const std::string& line, int index) {
        DrawText(line, static_cast<float>(x), static_cast<float>(y + index * (spacing + lineHeight)));
    });
}

int wrappedTextHeight(const std::string& text, int width, int spacing) {
    return layOutWrapped(text, width, spacing, [](const std::string&, int) {});
}

void drawTextBox(const std::string& text, int x, int y, int width, float alpha, int r, int g, int b) {
    SetBlend(BlendMode::Alpha);
    SetRotation(0);
    SetColor(0, 0, 0);
    SetAlpha(static_cast<float>(0.7f * double{alpha}));
    // The first pass only measures: its black text is covered by the box.
    const int height = drawWrappedText(text, x + 6, y + 3, width - 12, 3);
    DrawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
             static_cast<float>(height + 6));
    SetColor(r, g, b);
    SetAlpha(alpha);
    drawWrappedText(text, x + 6, y + 3, width - 12, 3);
}
