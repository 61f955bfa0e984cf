/*
 * Plays the start banner as a blocking frame loop until full zoom or a left click. Each frame
 * polls input, grows the zoom by a step that itself grows, draws the image at half the zoom, then
 * flips and clears. Afterwards it restores the drawing state it changed.
 */
#include "game/frontend/zoom_banner.h"

#include "game/frame_input.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/input.h"

namespace {

constexpr float fullZoom = 20.0f;
constexpr float fadeFromZoom = 10.0f;

}  // namespace

void zoomBanner(const ImageRef& image) {
    float zoom = 0.0f;
    float step = 0.01f;
    for (bool done = false; !done;) {
        pollFrameInput();
        zoom += step;
        step += 0.001f;
        // The banner is opaque up to zoom 10; zoom 15 gives alpha 0.5.
        SetAlpha(zoom >= fadeFromZoom ? (fullZoom - zoom) / fadeFromZoom : 1.0f);
        SetScale(zoom / 2, zoom / 2);
        const double drift = 5.0 * zoom;
        DrawImage(*image, static_cast<float>(displayWidth() / 2 - 50 + drift),
                  static_cast<float>(displayHeight() / 2 - 50 + drift), 0);
        flipDisplay();
        clearDisplay();
        // Read every frame, so a click on the last frame does not reach the next screen.
        const bool clicked = MouseHit(1) != 0;
        done = zoom >= fullZoom || clicked;
    }
    SetScale(1.0f, 1.0f);
    SetAlpha(1.0f);
    SetColor(255, 255, 255);
    SetOrigin(0.0f, 0.0f);
}
