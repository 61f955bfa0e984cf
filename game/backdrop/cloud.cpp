/*
 * Builds a cloud with a random look drawn from the given ranges, and moves it by its drift times
 * the frame time. It tests the cloud's bounding radius against a screen-space box, and drawing
 * skips any cloud that misses the display.
 */
#include "game/backdrop/cloud.h"

#include <cmath>

#include "game/frame_time.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/random.h"
#include "platform/truncate.h"

Cloud Cloud::Create(const ImageRef& image, float scaleMin, float scaleMax, float alphaMin, float alphaMax,
                    int brightnessMin, int brightnessMax) {
    Cloud cloud;
    cloud.image = image;
    cloud.scale = Rnd(scaleMin, scaleMax);
    cloud.alpha = Rnd(alphaMin, alphaMax);
    cloud.driftX = static_cast<float>(Rand(-50, 50));
    cloud.driftY = static_cast<float>(Rand(-50, 50));
    cloud.brightness = Rand(brightnessMin, brightnessMax);
    cloud.rotation = static_cast<float>(Rand(0, 359));
    const double halfWidth = image->width() * 0.5;
    const double halfHeight = image->height() * 0.5;
    // For a 100 by 60 image at scale 2, the half-diagonal is sqrt(30² + 50²), about 58.3, and
    // doubled and truncated it gives a radius of 116.
    cloud.radius = truncToInt(std::sqrt(halfHeight * halfHeight + halfWidth * halfWidth) * cloud.scale);
    return cloud;
}

void Cloud::Update() {
    x = static_cast<float>(x + double{frameTime} * driftX);
    y = static_cast<float>(y + double{frameTime} * driftY);
}

bool Cloud::Touches(int left, int top, int right, int bottom, int offsetX, int offsetY) const {
    const double screenX = static_cast<float>(offsetX + double{x});
    const double screenY = static_cast<float>(offsetY + double{y});
    // The test uses the square around the radius, so a cloud near a box corner counts as touching
    // even where its circle would miss.
    return !(screenX + radius < left || screenX - radius > right || screenY + radius < top ||
             screenY - radius > bottom);
}

void Cloud::Draw(int offsetX, int offsetY) const {
    // An off-screen cloud returns before any draw state changes.
    if (!Touches(0, 0, displayWidth(), displayHeight(), offsetX, offsetY)) return;
    const float screenX = static_cast<float>(offsetX + double{x});
    const float screenY = static_cast<float>(offsetY + double{y});
    // Rotation, alpha, colour and scale are set here and left set, so callers reset what they need
    // afterwards.
    SetRotation(rotation);
    SetAlpha(alpha);
    SetColor(brightness, brightness, brightness);
    SetScale(scale, scale);
    DrawImage(*image, screenX, screenY, 0);
}
