#pragma once

#include <vector>

#include "platform/draw.h"
#include "platform/image.h"

// What a share of the warm-up draws: an image of each kind the game loads (the built-in
// font unfiltered, vector fonts filtered, images filtered and mip-mapped, and an image
// too large for a page), or the shapes (every untextured primitive, text, and the rims
// of outlined shapes, GL's only lines, thin and wide).
enum class WarmUpDrawing { UnfilteredImage, FilteredImage, MipmappedImage, ImageLargerThanAPage, Shapes };

// One share's drawing, in one blend mode and line state.
struct WarmUpStep {
    bool lineSmoothing;
    BlendMode blend;
    WarmUpDrawing drawing;
};

// The steps in the order the shares take them: every drawing in every blend mode, with
// line smoothing off, then on.
const std::vector<WarmUpStep>& warmUpSteps();

// Draws with every blend mode, primitive and texture kind the game draws with, in each
// line state, a share at a time, clearing the back buffer after each share and
// restoring the draw state. A driver that builds its shader variants as it first meets
// a state combination (a software one takes tens of milliseconds each) builds them
// here, a share in each loading frame, rather than in the middle of a mission.
class DrawWarmUp {
public:
    DrawWarmUp();

    // Draws the next share: the first uploads the images, each after it takes the next
    // step. False when every share has been drawn, or without a display.
    bool drawNextShare();

private:
    void draw(const WarmUpStep& step) const;

    std::vector<ImageRef> images_;  // by WarmUpDrawing
    size_t shares_ = 0;             // drawn so far
};
