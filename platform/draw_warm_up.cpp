#include "platform/draw_warm_up.h"

#include <vector>

#include "platform/display.h"
#include "platform/draw.h"
#include "platform/gl/renderer.h"

namespace {

// Pages of each filtering the game loads with (the built-in font unfiltered, vector
// fonts filtered, images filtered and mip-mapped), and an image too large for a page.
std::vector<ImageRef> imagesOfEveryKind() {
    constexpr int largerThanAPage = 513;
    const auto white = [](int width) { return Pixmap{width, 2, std::vector<uint32_t>(size_t(width) * 2, ~0u)}; };
    return {CreateImage(white(2), 0), CreateImage(white(2), imageFilterFlag),
            CreateImage(white(2), imageFilterFlag | imageMipmapFlag),
            CreateImage(white(largerThanAPage), imageFilterFlag | imageMipmapFlag)};
}

void drawEveryPrimitive(const std::vector<ImageRef>& images) {
    for (const BlendMode blend :
         {BlendMode::Mask, BlendMode::Solid, BlendMode::Alpha, BlendMode::Light, BlendMode::Shade}) {
        SetBlend(blend);
        for (const ImageRef& image : images) DrawImage(*image, 0, 0);
        DrawRect(0, 0, 2, 2);
        DrawText("I", 0, 0);
        DrawLine(0, 0, 8, 4);
        // The rims of outlined shapes are the only GL lines, thin and wide.
        setPolygonOutline(true);
        for (const float width : {1.0f, 4.0f}) {
            SetLineWidth(width);
            DrawRect(0, 0, 4, 4);
        }
        setPolygonOutline(false);
        Renderer::instance().flush();
    }
}

void restore(const DrawState& saved) {
    SetColor(saved.red, saved.green, saved.blue);
    SetAlpha(saved.alpha);
    SetBlend(saved.blend);
    SetRotation(saved.rotation);
    SetScale(saved.scaleX, saved.scaleY);
    SetOrigin(saved.originX, saved.originY);
    SetHandle(saved.handleX, saved.handleY);
    SetLineWidth(saved.lineWidth);
}

}  // namespace

void warmUpDrawing() {
    if (!displayOpen()) return;
    const DrawState saved = drawState();
    const bool smoothing = lineSmoothingEnabled();
    const std::vector<ImageRef> images = imagesOfEveryKind();
    SetColor(255, 255, 255);
    SetAlpha(0.5f);
    SetRotation(0.0f);
    SetScale(1.0f, 1.0f);
    SetOrigin(0.0f, 0.0f);
    SetHandle(0.0f, 0.0f);
    for (const bool smooth : {false, true}) {
        setLineSmoothing(smooth);
        drawEveryPrimitive(images);
    }
    setLineSmoothing(smoothing);
    restore(saved);
    clearDisplay();
}
