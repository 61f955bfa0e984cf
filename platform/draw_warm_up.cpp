#include "platform/draw_warm_up.h"

#include <array>

#include "platform/display.h"
#include "platform/draw.h"
#include "platform/gl/renderer.h"
#include "platform/gl/texture_atlas.h"

namespace {

constexpr std::array blendModes{BlendMode::Mask, BlendMode::Solid, BlendMode::Alpha, BlendMode::Light,
                                BlendMode::Shade};
constexpr std::array drawings{WarmUpDrawing::UnfilteredImage, WarmUpDrawing::FilteredImage,
                              WarmUpDrawing::MipmappedImage, WarmUpDrawing::ImageLargerThanAPage,
                              WarmUpDrawing::Shapes};

// The images of the drawings, in their order. A software driver builds other variants
// for a texture whose sides are not powers of two, so the large one has neither side a
// power of two, as large images have.
std::vector<ImageRef> imagesOfEveryKind() {
    constexpr int largerThanAPage = TextureAtlas::firstPageSize + 1;
    const auto white = [](int width, int height) {
        return Pixmap{width, height, std::vector<uint32_t>(size_t(width) * height, ~0u)};
    };
    return {CreateImage(white(2, 2), 0), CreateImage(white(2, 2), imageFilterFlag),
            CreateImage(white(2, 2), imageFilterFlag | imageMipmapFlag),
            CreateImage(white(largerThanAPage, 3), imageFilterFlag | imageMipmapFlag)};
}

void drawShapes() {
    DrawRect(0, 0, 2, 2);
    DrawText("I", 0, 0);
    DrawLine(0, 0, 8, 4);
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

const std::vector<WarmUpStep>& warmUpSteps() {
    static const std::vector<WarmUpStep> steps = [] {
        std::vector<WarmUpStep> all;
        for (const bool lineSmoothing : {false, true})
            for (const BlendMode blend : blendModes)
                for (const WarmUpDrawing drawing : drawings) all.push_back({lineSmoothing, blend, drawing});
        return all;
    }();
    return steps;
}

DrawWarmUp::DrawWarmUp() : images_(imagesOfEveryKind()) {}

// Each step is one image, or the shapes, in one blend mode and one line state: the
// driver builds a few variants for each, and no loading frame waits for many.
bool DrawWarmUp::drawNextShare() {
    if (shares_ == 1 + warmUpSteps().size() || !displayOpen()) return false;
    if (shares_++ == 0) {
        uploadImages(images_);
        return true;
    }
    const DrawState saved = drawState();
    const bool smoothing = lineSmoothingEnabled();
    draw(warmUpSteps()[shares_ - 2]);
    setLineSmoothing(smoothing);
    restore(saved);
    clearDisplay();
    return true;
}

void DrawWarmUp::draw(const WarmUpStep& step) const {
    SetColor(255, 255, 255);
    SetAlpha(0.5f);
    SetRotation(0.0f);
    SetScale(1.0f, 1.0f);
    SetOrigin(0.0f, 0.0f);
    SetHandle(0.0f, 0.0f);
    setLineSmoothing(step.lineSmoothing);
    SetBlend(step.blend);
    if (step.drawing == WarmUpDrawing::Shapes) {
        drawShapes();
    } else {
        DrawImage(*images_[size_t(step.drawing)], 0, 0);
    }
    Renderer::instance().flush();
}
