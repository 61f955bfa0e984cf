#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/display.h"
#include "platform/draw.h"
#include "platform/draw_warm_up.h"
#include "platform/gl/renderer.h"
#include "support/platform_state.h"

namespace {

class DrawWarmUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(openDisplay(32, 32, 0, 60)) << "no GL display could be opened: run with SDL_VIDEODRIVER=offscreen";
    }

    const PlatformState state;
};

bool cleared() {
    const Pixmap pixels = readDisplayPixels(0, 0, 32, 32);
    return std::all_of(pixels.pixels.begin(), pixels.pixels.end(),
                       [](uint32_t pixel) { return (pixel & 0x00FFFFFFu) == 0; });
}

bool sameState(const DrawState& a, const DrawState& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha && a.blend == b.blend &&
           a.rotation == b.rotation && a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.originX == b.originX &&
           a.originY == b.originY && a.handleX == b.handleX && a.handleY == b.handleY && a.lineWidth == b.lineWidth;
}

// A draw call as the driver met it: the primitive, in the blend mode and line state
// the drawing had set.
struct MetState {
    Primitive primitive;
    BlendMode blend;
    bool lineSmoothing;

    bool operator==(const MetState&) const = default;
};

// The draw calls of each share, recorded in place of the driver's.
std::vector<std::vector<MetState>> callsByShare;

void recordDrawCall(Primitive primitive, const uint32_t*, size_t) {
    callsByShare.back().push_back({primitive, drawState().blend, lineSmoothingEnabled()});
}

// Every blend mode of the drawing functions.
std::vector<BlendMode> everyBlendMode() {
    std::vector<BlendMode> modes;
    for (int mode = int(BlendMode::Mask); mode <= int(BlendMode::Shade); ++mode)
        modes.push_back(BlendMode(mode));
    return modes;
}

}  // namespace

// A driver builds a variant for each state a draw call meets: play draws in any blend
// mode, with line smoothing off or on, and draws every kind of image and every shape
// in each, so a step must take each drawing into each of those states, once.
TEST(WarmUpSteps, TakeEveryDrawingIntoEveryBlendModeAndLineStateOnce) {
    const std::vector<WarmUpStep>& steps = warmUpSteps();
    size_t combinations = 0;
    for (const bool smoothing : {false, true})
        for (const BlendMode blend : everyBlendMode())
            for (int drawing = int(WarmUpDrawing::UnfilteredImage); drawing <= int(WarmUpDrawing::Shapes);
                 ++drawing) {
                ++combinations;
                const auto count = std::count_if(steps.begin(), steps.end(), [&](const WarmUpStep& step) {
                    return step.lineSmoothing == smoothing && step.blend == blend &&
                           step.drawing == WarmUpDrawing(drawing);
                });
                EXPECT_EQ(count, 1) << "smoothing " << smoothing << ", blend mode " << int(blend)
                                    << ", drawing " << drawing;
            }
    EXPECT_EQ(steps.size(), combinations);
}

// What the steps say is what reaches the driver: each share after the first (which
// uploads) draws its own step, and together the shares draw triangles and GL lines in
// every blend mode and line state.
TEST_F(DrawWarmUpTest, EachShareDrawsItsStepAndTogetherEveryPrimitiveInEveryState) {
    struct DriverBack {
        ~DriverBack() { Renderer::instance().setDrawCall(Renderer::drawToDriver); }
    } driverBack;
    Renderer::instance().setDrawCall(recordDrawCall);
    callsByShare.assign(1, {});
    DrawWarmUp warmUp;
    while (warmUp.drawNextShare()) callsByShare.emplace_back();
    callsByShare.pop_back();

    const std::vector<WarmUpStep>& steps = warmUpSteps();
    ASSERT_EQ(callsByShare.size(), 1 + steps.size());
    EXPECT_TRUE(callsByShare.front().empty()) << "the first share only uploads";
    std::vector<MetState> met;
    for (size_t i = 0; i < steps.size(); ++i) {
        const WarmUpStep& step = steps[i];
        const std::vector<MetState>& calls = callsByShare[i + 1];
        SCOPED_TRACE(i);
        const auto drew = [&](Primitive primitive) {
            return std::any_of(calls.begin(), calls.end(),
                               [&](const MetState& call) { return call.primitive == primitive; });
        };
        EXPECT_TRUE(drew(Primitive::Triangles));
        EXPECT_EQ(drew(Primitive::Lines), step.drawing == WarmUpDrawing::Shapes);
        for (const MetState& call : calls) {
            EXPECT_EQ(call.blend, step.blend);
            EXPECT_EQ(call.lineSmoothing, step.lineSmoothing);
        }
        met.insert(met.end(), calls.begin(), calls.end());
    }
    for (const Primitive primitive : {Primitive::Triangles, Primitive::Lines})
        for (const BlendMode blend : everyBlendMode())
            for (const bool smoothing : {false, true})
                EXPECT_NE(std::find(met.begin(), met.end(), MetState{primitive, blend, smoothing}), met.end())
                    << "lines " << (primitive == Primitive::Lines) << ", blend mode " << int(blend)
                    << ", smoothing " << smoothing;
}

// The warm-up runs between loading frames: whatever share it draws, the frame after it
// starts from a clear display, in the state the game left.
TEST_F(DrawWarmUpTest, EveryShareLeavesTheDisplayClearAndTheDrawStateAsItWas) {
    SetColor(10, 20, 30);
    SetAlpha(0.25f);
    SetBlend(BlendMode::Light);
    SetRotation(30.0f);
    SetScale(2.0f, 3.0f);
    SetOrigin(4.0f, 5.0f);
    SetHandle(6.0f, 7.0f);
    SetLineWidth(2.0f);
    setLineSmoothing(true);
    const DrawState before = drawState();
    DrawWarmUp warmUp;
    int shares = 0;
    for (; warmUp.drawNextShare(); ++shares) {
        EXPECT_TRUE(cleared()) << "after share " << shares;
        EXPECT_TRUE(sameState(drawState(), before)) << "after share " << shares;
        EXPECT_TRUE(lineSmoothingEnabled()) << "after share " << shares;
    }
    EXPECT_GT(shares, 1);
    EXPECT_FALSE(warmUp.drawNextShare());
}

TEST_F(DrawWarmUpTest, WithoutADisplayThereIsNothingToDraw) {
    closeDisplay();
    DrawWarmUp warmUp;
    EXPECT_FALSE(warmUp.drawNextShare());
}

// Placing an image can replace the page of those placed before it with a larger one;
// they must not be left to upload again when next drawn.
TEST_F(DrawWarmUpTest, UploadedImagesStayUploadedWhilePagesGrow) {
    std::vector<ImageRef> images;
    for (int i = 0; i < 9; ++i)
        images.push_back(CreateImage(Pixmap{300, 300, std::vector<uint32_t>(300 * 300, 0xFF00FF00u)},
                                     imageFilterFlag | imageMipmapFlag));
    uploadImages(images);
    for (size_t i = 0; i < images.size(); ++i) EXPECT_TRUE(images[i]->uploaded()) << i;
    closeDisplay();
    const ImageRef late = CreateImage(Pixmap{2, 2, std::vector<uint32_t>(4, ~0u)}, 0);
    uploadImages({late});
    EXPECT_FALSE(late->uploaded()) << "no display: nothing to upload to";
}
