#pragma once

#include <memory>
#include <string>

// A message of the heads-up display. It types itself out one character every 0.009
// seconds of mission time, stays for 12 seconds and fades out over the last 6, in a
// translucent box that has the size of the whole text from the start.
class HudMessage {
public:
    // Wrapped at `width` pixels; the height is measured at once, for the box.
    static std::shared_ptr<HudMessage> Create(const std::string& text, int r, int g, int b, int width);

    // Types on and ages, once per frame, by frameTime.
    void Update();
    // The box with its top-left corner at (x, y) and the text typed so far, in the
    // blend mode and rotation the caller left set.
    void Draw(int x, int y);

    std::string fullText;   // the whole message
    std::string shownText;  // the start of fullText typed so far: what is drawn
    int red = 0, green = 0, blue = 0;
    int width = 0;   // wrap width, pixels
    int height = 0;  // of the whole text wrapped at the width
    float fadeTime = 6.0f;
    float life = 12.0f;
    float typeTimer = 0.0f;  // time owed to the typing
    float typeInterval = 0.009f;
};
