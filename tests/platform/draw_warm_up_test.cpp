#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/display.h"
#include "platform/draw.h"
#include "platform/draw_warm_up.h"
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

}  // namespace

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
