#pragma once

#include "platform/image.h"

// One cloud of a layer: a tinted, scaled, turned image drifting at a fixed velocity.
class Cloud {
public:
    // A random look; the layer places the cloud afterwards.
    static Cloud Create(const ImageRef& image, float scaleMin, float scaleMax, float alphaMin, float alphaMax,
                        int brightnessMin, int brightnessMax);

    void Draw(int offsetX, int offsetY) const;
    // Whether any part of the cloud, placed by the offset, reaches into the screen-space box.
    bool Touches(int left, int top, int right, int bottom, int offsetX, int offsetY) const;
    // Drifts by the frame time.
    void Update();

    // Drawn on the screen at (x + offset x, y + offset y).
    float x = 0.0f, y = 0.0f;
    float rotation = 0.0f;
    float driftX = 0.0f, driftY = 0.0f;  // pixels per second
    int brightness = 0;                  // grey level of the tint
    float scale = 1.0f;
    float alpha = 1.0f;
    // Half the scaled image's diagonal: every on-screen and in-region test uses it.
    int radius = 0;
    ImageRef image;
};
