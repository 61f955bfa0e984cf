#pragma once

#include <cstdint>
#include <memory>
#include <string>

// A clickable text label of the front end, measured and drawn in the current font.
class guiText {
public:
    static std::shared_ptr<guiText> Create(int32_t x, int32_t y, const std::string& text);

    // The text with its top-left corner at (x, y) in the given colour and alpha, which
    // stay set afterwards.
    void Draw(int red, int green, int blue, float alpha) const;
    // Whether the point lies on the text's box in the current font, all four edges included.
    bool Contains(int32_t px, int32_t py) const;

    std::string text;
    int32_t x = 0;
    int32_t y = 0;
};
