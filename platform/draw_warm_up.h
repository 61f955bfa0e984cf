#pragma once

#include <vector>

#include "platform/image.h"

// Draws with every blend mode, primitive and texture kind the game draws with, in each
// line state, a share at a time, clearing the back buffer after each share and
// restoring the draw state. A driver that builds its shader variants as it first meets
// a state combination (a software one takes tens of milliseconds each) builds them
// here, a share in each loading frame, rather than in the middle of a mission.
class DrawWarmUp {
public:
    DrawWarmUp();

    // Draws the next share; false when every share has been drawn, or without a display.
    bool drawNextShare();

private:
    // One image or the shapes, in one blend mode and line state, counted from 0.
    void draw(int drawing) const;

    std::vector<ImageRef> images_;
    int shares_ = 0;  // drawn so far
};
