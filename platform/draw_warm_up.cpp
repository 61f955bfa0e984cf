#include "platform/draw_warm_up.h"

#include <array>

#include "platform/display.h"
#include "platform/draw.h"
#include "platform/gl/renderer.h"
#include "platform/gl/texture_atlas.h"

namespace {

constexpr std::array blendModes{BlendMode::Mask, BlendMode::Solid, BlendMode::Alpha, BlendMode::Light,
                                BlendMode::Shade};

// Pages of each filtering the game loads with (the built-in font unfiltered, vector
// fonts filtered, images filtered and mip-mapped), and an image too large for a page.
// A software driver builds other variants for a texture whose sides are not powers of
// two, so the large one has neither side a power of two, as large images have.
std::vector<ImageRef> imagesOfEveryKind() {
    constexpr int largerThanAPage = TextureAtlas::firstPageSize + 1;
    const auto white = [](int width, int height) {
        return Pixmap{width, height, std::vector<uint32_t>(size_t(width) * height, ~0u)};
    };
    return {CreateImage(white(2, 2), 0), CreateImage(white(2, 2), imageFilterFlag),
            CreateImage(white(2, 2), imageFilterFlag | imageMipmapFlag),
            CreateImage(white(largerThanAPage, 3), imageFilterFlag | imageMipmapFlag)};
}

// Every untextured primitive, and text.
void drawShapes() {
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

DrawWarmUp::DrawWarmUp() : images_(imagesOfEveryKind()) {}

// The first share uploads the images; every other is one image, or the shapes, in one
// blend mode and one line state: the driver builds a few variants for each, and no
// loading frame waits for many.
bool DrawWarmUp::drawNextShare() {
    const int drawings = 2 * int(blendModes.size()) * (int(images_.size()) + 1);
    if (shares_ == 1 + drawings || !displayOpen()) return false;
    if (shares_++ == 0) {
        uploadImages(images_);
        return true;
    }
    const DrawState saved = drawState();
    const bool smoothing = lineSmoothingEnabled();
    draw(shares_ - 2);
    setLineSmoothing(smoothing);
    restore(saved);
    clearDisplay();
    return true;
}

void DrawWarmUp::draw(int drawing) const {
    const int parts = int(images_.size()) + 1;
    const int modes = int(blendModes.size());
    SetColor(255, 255, 255);
    SetAlpha(0.5f);
    SetRotation(0.0f);
    SetScale(1.0f, 1.0f);
    SetOrigin(0.0f, 0.0f);
    SetHandle(0.0f, 0.0f);
    setLineSmoothing(drawing >= modes * parts);
    SetBlend(blendModes[size_t(drawing / parts % modes)]);
    const size_t part = size_t(drawing % parts);
    if (part < images_.size()) {
        DrawImage(*images_[part], 0, 0);
    } else {
        drawShapes();
    }
    Renderer::instance().flush();
}
