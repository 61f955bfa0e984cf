#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/image_font.h"
#include "platform/gl/renderer.h"
#include "support/platform_state.h"

namespace {

const char* const dejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Rgb {
    int red, green, blue;
};

uint32_t rgba(int red, int green, int blue, int alpha = 255) {
    return uint32_t(red) | uint32_t(green) << 8 | uint32_t(blue) << 16 | uint32_t(alpha) << 24;
}

Rgb pixelAt(int x, int y) {
    const Pixmap pixel = readDisplayPixels(x, y, 1, 1);
    if (pixel.pixels.empty()) return {-1, -1, -1};
    const uint32_t value = pixel.pixels[0];
    return {int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF)};
}

bool lit(int x, int y) {
    const Rgb pixel = pixelAt(x, y);
    return pixel.red + pixel.green + pixel.blue > 0;
}

::testing::AssertionResult near(Rgb actual, Rgb expected) {
    if (std::abs(actual.red - expected.red) <= 2 && std::abs(actual.green - expected.green) <= 2 &&
        std::abs(actual.blue - expected.blue) <= 2)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << actual.red << ", " << actual.green << ", " << actual.blue
                                         << ") where (" << expected.red << ", " << expected.green << ", "
                                         << expected.blue << ") was expected";
}

// Every test draws on a real GL context (offscreen in CI); without one they fail.
class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(openDisplay(64, 64, 0, 60)) << "no GL display could be opened: run with SDL_VIDEODRIVER=offscreen";
        clearDisplay();
    }

    const PlatformState state;

    static void fillBackground(int red, int green, int blue) {
        SetBlend(BlendMode::Solid);
        SetColor(red, green, blue);
        DrawRect(0, 0, 64, 64);
    }
};

TEST_F(Drawing, EachBlendModeCombinesWithTheBackgroundAsDefined) {
    const struct {
        BlendMode blend;
        float alpha;
        Rgb expected;
    } cases[] = {
        {BlendMode::Solid, 0.5f, {200, 100, 50}},
        {BlendMode::Mask, 0.5f, {200, 100, 50}},
        {BlendMode::Mask, 0.4f, {100, 150, 200}},  // below the mask threshold: nothing drawn
        {BlendMode::Alpha, 0.5f, {150, 125, 125}},
        {BlendMode::Light, 0.5f, {200, 200, 225}},
        {BlendMode::Shade, 0.5f, {78, 59, 39}},
    };
    for (const auto& entry : cases) {
        SetAlpha(1.0f);
        fillBackground(100, 150, 200);
        SetBlend(entry.blend);
        SetColor(200, 100, 50);
        SetAlpha(entry.alpha);
        DrawRect(10, 10, 10, 10);
        EXPECT_TRUE(near(pixelAt(15, 15), entry.expected)) << "blend " << int(entry.blend) << " alpha " << entry.alpha;
        EXPECT_TRUE(near(pixelAt(5, 5), {100, 150, 200}));
    }
}

TEST_F(Drawing, LightBlendSaturates) {
    fillBackground(200, 200, 200);
    SetBlend(BlendMode::Light);
    SetColor(255, 255, 255);
    DrawRect(0, 0, 8, 8);
    EXPECT_TRUE(near(pixelAt(4, 4), {255, 255, 255}));
}

TEST_F(Drawing, ColourAndAlphaClamp) {
    SetColor(300, -5, 128);
    EXPECT_EQ(drawState().red, 255);
    EXPECT_EQ(drawState().green, 0);
    SetBlend(BlendMode::Solid);
    DrawRect(0, 0, 4, 4);
    EXPECT_TRUE(near(pixelAt(1, 1), {255, 0, 128}));

    const struct {
        float given, kept;
    } alphas[] = {{2.0f, 1.0f}, {-1.0f, 0.0f}, {std::nanf(""), 0.0f}, {0.25f, 0.25f}};
    for (const auto& entry : alphas) {
        SetAlpha(entry.given);
        EXPECT_EQ(drawState().alpha, entry.kept) << entry.given;
    }
    fillBackground(0, 0, 0);
    SetBlend(BlendMode::Alpha);
    SetColor(255, 255, 255);
    SetAlpha(7.0f);  // drawn fully opaque, not wrapped round
    DrawRect(0, 0, 4, 4);
    EXPECT_TRUE(near(pixelAt(1, 1), {255, 255, 255}));
}

TEST_F(Drawing, LineTurnsAboutItsFirstPointAndCoversBothEnds) {
    SetColor(255, 255, 255);
    DrawLine(5, 5, 9, 5);
    for (int x = 5; x <= 9; ++x) EXPECT_TRUE(lit(x, 5)) << x;
    EXPECT_FALSE(lit(10, 5));
    EXPECT_FALSE(lit(4, 5));

    SetRotation(90);
    DrawLine(20, 20, 30, 20);
    for (int y = 20; y <= 30; ++y) EXPECT_TRUE(lit(20, y)) << y;
    EXPECT_FALSE(lit(25, 20));
    EXPECT_FALSE(lit(20, 31));
}

TEST_F(Drawing, LineOfNoWidthDrawsNothing) {
    SetColor(255, 255, 255);
    for (const float width : {0.0f, -2.0f, std::nanf("")}) {
        SetLineWidth(width);
        DrawLine(0, 10, 63, 10);
        EXPECT_FALSE(lit(30, 10)) << width;
    }
}

TEST_F(Drawing, RectangleAndOvalTurnAboutTheirTopLeftCorner) {
    SetColor(255, 255, 255);
    SetRotation(90);
    DrawRect(30, 10, 10, 5);  // turned: x from 25 to 30, y from 10 to 20
    EXPECT_TRUE(lit(27, 15));
    EXPECT_TRUE(lit(29, 19));
    EXPECT_FALSE(lit(33, 12));  // where the unturned rectangle would be

    DrawOval(20, 40, 20, 10);  // turned: x from 10 to 20, y from 40 to 60, centre (15, 50)
    EXPECT_TRUE(lit(15, 50));
    EXPECT_FALSE(lit(30, 45));  // the unturned centre
    EXPECT_FALSE(lit(11, 41));  // the corner of the turned box lies outside the oval
}

TEST_F(Drawing, ScaleStretchesFromTheDrawingPoint) {
    SetColor(255, 255, 255);
    SetScale(2, 3);
    DrawRect(10, 10, 5, 5);  // 10 wide, 15 high
    EXPECT_TRUE(lit(19, 24));
    EXPECT_FALSE(lit(21, 12));
    EXPECT_FALSE(lit(12, 26));
}

TEST_F(Drawing, ImageTurnsAboutItsHandle) {
    const ImageRef image = CreateImage(Pixmap{8, 4, std::vector<uint32_t>(32, rgba(0, 255, 0))}, 0);
    MidHandleImage(*image);
    SetRotation(90);
    DrawImage(*image, 32, 32);  // turned about its centre: x from 30 to 34, y from 28 to 36
    EXPECT_TRUE(near(pixelAt(32, 29), {0, 255, 0}));
    EXPECT_TRUE(near(pixelAt(32, 35), {0, 255, 0}));
    EXPECT_FALSE(lit(35, 32));
    EXPECT_FALSE(lit(29, 32));

    SetRotation(0);
    SetScale(2, 2);
    clearDisplay();
    DrawImage(*image, 32, 32);  // x from 24 to 40, y from 28 to 36
    EXPECT_TRUE(lit(24, 28));
    EXPECT_TRUE(lit(39, 35));
    EXPECT_FALSE(lit(23, 32));
    EXPECT_FALSE(lit(40, 32));
}

TEST_F(Drawing, ImageIsTintedAndFrameOtherThanZeroDrawsNothing) {
    const ImageRef image = CreateImage(Pixmap{4, 4, std::vector<uint32_t>(16, rgba(200, 200, 200))}, 0);
    SetColor(255, 128, 0);
    DrawImage(*image, 1, 1, 1);
    EXPECT_FALSE(lit(2, 2));
    DrawImage(*image, 1, 1);
    EXPECT_TRUE(near(pixelAt(2, 2), {200, 100, 0}));
}

TEST_F(Drawing, MaskBlendLeavesTransparentTexelsOut) {
    const ImageRef image = CreateImage(Pixmap{2, 1, {rgba(255, 0, 0, 0), rgba(255, 0, 0, 255)}}, 0);
    SetBlend(BlendMode::Mask);
    DrawImage(*image, 0, 0);
    EXPECT_FALSE(lit(0, 0));
    EXPECT_TRUE(lit(1, 0));
}

TEST_F(Drawing, TiledImageKeepsItsGridThroughThePointUnturned) {
    std::vector<uint32_t> pixels(16, rgba(0, 255, 0));
    pixels[0] = rgba(255, 0, 0);
    const ImageRef tile = CreateImage(Pixmap{4, 4, pixels}, 0);
    SetRotation(45);  // tiles ignore rotation and scale
    SetScale(3, 3);
    SetOrigin(1, 0);
    TileImage(*tile, 1, -6);  // grid through (2, -6): marked pixels at x = 2 mod 4, y = 2 mod 4
    for (const int x : {2, 6, 30, 62})
        for (const int y : {2, 10, 62}) EXPECT_TRUE(near(pixelAt(x, y), {255, 0, 0})) << x << "," << y;
    EXPECT_TRUE(near(pixelAt(0, 0), {0, 255, 0}));
    EXPECT_TRUE(near(pixelAt(63, 63), {0, 255, 0}));
    EXPECT_TRUE(near(pixelAt(3, 2), {0, 255, 0}));
}

TEST_F(Drawing, PlotLightsOnePixel) {
    SetColor(255, 255, 0);
    SetOrigin(2, 3);
    Plot(10, 10);
    EXPECT_TRUE(near(pixelAt(12, 13), {255, 255, 0}));
    EXPECT_FALSE(lit(11, 13));
    EXPECT_FALSE(lit(12, 12));
}

TEST_F(Drawing, BuiltInFontMeasuresAndDrawsItsGlyphs) {
    EXPECT_EQ(TextWidth("Hello"), 30);
    EXPECT_EQ(TextWidth(""), 0);
    EXPECT_EQ(TextHeight("Hello"), 10);
    SetColor(255, 255, 255);
    DrawText("I", 10, 10);  // the I's top bar spans columns 1 to 3, its stem column 2
    EXPECT_FALSE(lit(10, 10));
    EXPECT_TRUE(lit(11, 10));
    EXPECT_TRUE(lit(13, 10));
    EXPECT_TRUE(lit(12, 13));
    EXPECT_FALSE(lit(11, 13));
}

TEST_F(Drawing, TextTurnsAboutItsDrawingPoint) {
    SetColor(255, 255, 255);
    SetRotation(180);
    DrawText("I", 30, 30);  // turned half round: the stem runs up and left of (30, 30)
    EXPECT_TRUE(lit(27, 27));
    EXPECT_FALSE(lit(32, 33));
}

TEST_F(Drawing, VectorFontMeasuresByItsAdvances) {
    const std::vector<ImageFontRef> fonts = LoadImageFonts(dejaVuSans, std::array{24});
    ASSERT_EQ(fonts.size(), 1u);
    SetImageFont(fonts.front());
    EXPECT_EQ(TextWidth("HH"), 2 * TextWidth("H"));
    EXPECT_GT(TextWidth("H"), 10);
    EXPECT_LT(TextWidth("H"), 24);
    EXPECT_GE(TextHeight("H"), 24);
    EXPECT_LT(TextHeight("H"), 36);
    EXPECT_GT(TextWidth("\xe9"), 0);  // Latin-1 e acute
    SetColor(255, 255, 255);
    DrawText("H", 0, 0);
    int litPixels = 0;
    for (const uint32_t pixel : readDisplayPixels(0, 0, 30, 30).pixels) litPixels += (pixel & 0xFF) > 128;
    EXPECT_GT(litPixels, 30);
    SetImageFont(nullptr);
    EXPECT_EQ(TextWidth("Hello"), 30);
}

// However long the text, its width stays where a caller can add to it: 30,000 letters of
// an advance of 96,000 pixels once came to a negative width.
TEST_F(Drawing, ATextOfAnyLengthMeasuresWithoutOverflow) {
    std::array<GlyphBitmap, 256> glyphs{};
    glyphs['i'].advance = 96'000;
    glyphs['-'].advance = -96'000;
    const ImageFont font(glyphs, 10, 0);
    EXPECT_EQ(font.textWidth(std::string(3, 'i')), 288'000);
    EXPECT_EQ(font.textWidth(std::string(30'000, 'i')), widestText);
    EXPECT_EQ(font.textWidth(std::string(30'000, '-')), -widestText);
}

TEST_F(Drawing, UnreadableFontGivesNothing) {
    EXPECT_TRUE(LoadImageFonts("/nonexistent/font.ttf", std::array{20}).empty());
    EXPECT_TRUE(LoadImageFonts(TALVORIC_FIXTURES "/tone.ogg", std::array{20}).empty());
    EXPECT_TRUE(LoadImageFonts(dejaVuSans, std::array{20, 0}).empty());
}

// Images share texture pages and untextured shapes draw from a white block on every
// page, so only a change of blending (other than between alpha and light), of page or
// of primitive ends a batch.
TEST_F(Drawing, SpritesAndShapesInAlphaAndLightBlendingShareOneDrawCall) {
    const ImageRef first = CreateImage(Pixmap{2, 2, std::vector<uint32_t>(4, rgba(9, 9, 9))});
    const ImageRef second = CreateImage(Pixmap{3, 5, std::vector<uint32_t>(15, rgba(9, 9, 9))});
    clearDisplay();
    const long before = drawCallCount();
    for (int i = 0; i < 500; ++i) {
        SetRotation(float(i));
        SetBlend(i % 3 == 0 ? BlendMode::Light : BlendMode::Alpha);
        DrawImage(i % 2 == 0 ? *first : *second, float(i % 60), 5);
        SetLineWidth(float(i % 4));
        DrawLine(0, 0, float(i % 50), 9);
        Plot(3, float(i % 40));
        DrawRect(1, 1, 2, 2);
        DrawOval(4, 4, 6, 3);
    }
    flipDisplay();
    EXPECT_EQ(drawCallCount() - before, 1);

    const long runs = drawCallCount();
    SetBlend(BlendMode::Alpha);
    DrawImage(*first, 0, 0);
    SetBlend(BlendMode::Solid);  // a blending of its own
    DrawImage(*second, 0, 0);
    DrawRect(0, 0, 1, 1);
    SetBlend(BlendMode::Shade);
    DrawRect(0, 0, 1, 1);
    setGlLineWidth(2);  // a direct call flushes what is pending
    EXPECT_EQ(drawCallCount() - runs, 3);
}

// Images packed side by side must not show each other at their edges, magnified
// (filtering reads a neighbouring texel) or shrunk (mip levels average blocks).
TEST_F(Drawing, PackedImagesDoNotBleedIntoEachOther) {
    const int filtered = imageFilterFlag | imageMipmapFlag;
    const ImageRef red = CreateImage(Pixmap{4, 4, std::vector<uint32_t>(16, rgba(255, 0, 0))}, filtered);
    const ImageRef green = CreateImage(Pixmap{4, 4, std::vector<uint32_t>(16, rgba(0, 255, 0))}, filtered);
    const ImageRef blue = CreateImage(Pixmap{4, 4, std::vector<uint32_t>(16, rgba(0, 0, 255))}, filtered);
    SetBlend(BlendMode::Alpha);
    DrawImage(*green, 60, 60);  // placed in the page around the red one
    DrawImage(*blue, 60, 60);
    for (const float scale : {8.0f, 0.5f, 0.25f}) {
        clearDisplay();
        SetScale(scale, scale);
        DrawImage(*red, 0, 0);
        const int size = int(4 * scale);
        for (const int x : {0, size / 2, size - 1})
            for (const int y : {0, size - 1}) EXPECT_TRUE(near(pixelAt(x, y), {255, 0, 0})) << scale << ": " << x << "," << y;
    }
}

// A sprite shrunk far below its size shows what its whole mip chain averages to, not
// a sharper level that happens to fall under the pixel centres. Squares of 8 pixels
// become single texels at an eighth of the size and grey from a sixteenth on, wherever
// the sprite lands between pixels.
TEST_F(Drawing, ASpriteAtASixteenthOfItsSizeLooksAsItsFullMipChainDrawsIt) {
    Pixmap checker{64, 64, std::vector<uint32_t>(64 * 64)};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            checker.pixels[size_t(y) * 64 + x] = (x / 8 + y / 8) % 2 != 0 ? rgba(255, 255, 255) : rgba(0, 0, 0);
    const ImageRef sprite = CreateImage(checker, imageFilterFlag | imageMipmapFlag);
    SetBlend(BlendMode::Solid);
    SetScale(1.0f / 16, 1.0f / 16);
    for (const float offset : {0.0f, 0.25f, 0.5f}) {
        clearDisplay();
        DrawImage(*sprite, 8 + offset, 8 + offset);
        for (int y = 9; y < 12; ++y)
            for (int x = 9; x < 12; ++x)
                EXPECT_TRUE(near(pixelAt(x, y), {128, 128, 128})) << offset << ": " << x << "," << y;
    }
}

// Pages fill and give way to larger or further ones; every image placed before still
// draws its own pixels afterwards.
TEST_F(Drawing, ImagesStillDrawTheirOwnPixelsAfterTheirPagesFill) {
    std::vector<ImageRef> images;
    for (int i = 0; i < 12; ++i) {
        images.push_back(CreateImage(Pixmap{512, 512, std::vector<uint32_t>(512 * 512, rgba(20 * i, 255 - 20 * i, 7))},
                                     imageFilterFlag | imageMipmapFlag));
        DrawImage(*images.back(), 0, 0);
    }
    for (int i = 0; i < 12; ++i) {
        clearDisplay();
        DrawImage(*images[size_t(i)], 0, 0);
        EXPECT_TRUE(near(pixelAt(30, 30), {20 * i, 255 - 20 * i, 7})) << i;
    }
}

TEST_F(Drawing, ImageTooLargeForAPageDrawsFromATextureOfItsOwn) {
    std::vector<uint32_t> pixels(600 * 2, rgba(0, 0, 255));
    pixels[599] = rgba(255, 0, 0);
    const ImageRef wide = CreateImage(Pixmap{600, 2, pixels}, 0);
    wide->handleX = 590;
    SetBlend(BlendMode::Alpha);
    DrawImage(*wide, 10, 10);
    DrawRect(30, 30, 2, 2);
    EXPECT_TRUE(near(pixelAt(0, 10), {0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(19, 10), {255, 0, 0}));
    EXPECT_TRUE(near(pixelAt(31, 31), {255, 255, 255}));
}

// A texture of its own goes with its image, yet the draws still waiting in the batch
// show it, even when the next image's texture is made before they are sent.
TEST_F(Drawing, ImageLetGoWithItsDrawsPendingStillShows) {
    const auto wide = [](uint32_t colour) { return CreateImage(Pixmap{600, 2, std::vector<uint32_t>(1200, colour)}, 0); };
    SetBlend(BlendMode::Solid);
    ImageRef red = wide(rgba(255, 0, 0));
    DrawImage(*red, 0, 10);
    red.reset();
    const ImageRef blue = wide(rgba(0, 0, 255));
    DrawImage(*blue, 0, 20);
    EXPECT_TRUE(near(pixelAt(5, 10), {255, 0, 0}));
    EXPECT_TRUE(near(pixelAt(5, 20), {0, 0, 255}));
}

// Alpha and light blending of a half-transparent texel with a half-transparent
// colour: what the separate blend functions gave, within the rounding of the
// premultiplied colour.
TEST_F(Drawing, TexturedSpriteBlendsAsItsModeDefines) {
    const ImageRef image = CreateImage(Pixmap{4, 4, std::vector<uint32_t>(16, rgba(200, 100, 40, 128))}, 0);
    for (const BlendMode blend : {BlendMode::Alpha, BlendMode::Light}) {
        fillBackground(100, 100, 100);
        SetBlend(blend);
        SetColor(255, 255, 128);
        SetAlpha(0.5f);
        DrawImage(*image, 8, 8);
        const double share = 128.0 / 255 * 128.0 / 255;  // texel alpha times colour alpha
        const double kept = blend == BlendMode::Light ? 1.0 : 1.0 - share;
        const Rgb expected{int(std::lround(200 * share + 100 * kept)), int(std::lround(100 * share + 100 * kept)),
                           int(std::lround(40 * 128.0 / 255 * share + 100 * kept))};
        EXPECT_TRUE(near(pixelAt(10, 10), expected)) << int(blend);
    }
}

TEST_F(Drawing, ImagesAndFontsLoadedEarlierSurviveAReopen) {
    closeDisplay();
    const ImageRef image = CreateImage(Pixmap{4, 4, std::vector<uint32_t>(16, rgba(0, 0, 255))}, 0);
    const std::vector<ImageFontRef> fonts = LoadImageFonts(dejaVuSans, std::array{20});
    ASSERT_EQ(fonts.size(), 1u);
    const ImageFontRef font = fonts.front();
    for (const int size : {64, 96, 48}) {
        ASSERT_TRUE(openDisplay(size, size, 0, 60));
        EXPECT_EQ(displayWidth(), size);
        EXPECT_EQ(displayHeight(), size);
        DrawImage(*image, 2, 2);
        EXPECT_TRUE(near(pixelAt(3, 3), {0, 0, 255})) << size;
        SetImageFont(font);
        SetColor(255, 255, 255);
        DrawText("H", 20, 0);
        int litPixels = 0;
        for (const uint32_t pixel : readDisplayPixels(20, 0, 20, 24).pixels) litPixels += (pixel & 0xFF) > 128;
        EXPECT_GT(litPixels, 20) << size;
        closeDisplay();
        EXPECT_FALSE(displayOpen());
    }
    ASSERT_TRUE(openDisplay(64, 64, 0, 60));
}

TEST_F(Drawing, NewDisplayStartsWithTheDefaultState) {
    SetColor(1, 2, 3);
    SetBlend(BlendMode::Light);
    SetRotation(30);
    closeDisplay();
    ASSERT_TRUE(openDisplay(32, 32, 0, 60));
    EXPECT_EQ(drawState().red, 255);
    EXPECT_EQ(drawState().blend, BlendMode::Mask);
    EXPECT_EQ(drawState().rotation, 0.0f);
    EXPECT_FALSE(lit(16, 16));  // and a black screen
}

// The line states the front end leaves behind; each test turns them off again before
// the display closes, since the run keeps one GL context.
struct LineState {
    bool smoothing, outline;

    void enter() const {
        setLineSmoothing(smoothing);
        setPolygonOutline(outline);
    }
    ~LineState() {
        setLineSmoothing(false);
        setPolygonOutline(false);
    }
};

// Line smoothing and the polygon outline change GL's lines only: sprites, points and
// text keep their premultiplied blending and their one batch, and blend as before.
TEST_F(Drawing, LineStatesLeaveSpritesAndTextInOneBatch) {
    const ImageRef image = CreateImage(Pixmap{4, 4, std::vector<uint32_t>(16, rgba(200, 100, 40, 128))}, 0);
    for (const auto& [smoothing, outline] :
         {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
        fillBackground(100, 100, 100);
        const LineState lines{smoothing, outline};
        lines.enter();
        const long before = drawCallCount();
        for (int i = 0; i < 50; ++i) {
            SetBlend(i % 2 == 0 ? BlendMode::Light : BlendMode::Alpha);
            SetColor(255, 255, 128);
            SetAlpha(0.5f);
            DrawImage(*image, 8, 8);
            Plot(40, 40);
            DrawText("I", 50, 50);
        }
        SetBlend(BlendMode::Alpha);
        DrawImage(*image, 20, 8);
        Renderer::instance().flush();
        EXPECT_EQ(drawCallCount() - before, 1) << lines.smoothing << lines.outline;
        const double share = 128.0 / 255 * 128.0 / 255;
        EXPECT_TRUE(near(pixelAt(22, 10), {int(std::lround(200 * share + 100 * (1 - share))),
                                           int(std::lround(100 * share + 100 * (1 - share))),
                                           int(std::lround(40 * 128.0 / 255 * share + 100 * (1 - share)))}))
            << lines.smoothing << lines.outline;
    }
}

// A smooth line is still smoothed: its edge pixels half lit across the line whichever
// way it runs, nothing beyond them, and a line thinner than a pixel never lit whole.
TEST_F(Drawing, SmoothLinesHaveASoftEdge) {
    const LineState lines{true, false};
    lines.enter();
    SetBlend(BlendMode::Alpha);
    SetColor(255, 255, 255);
    const struct {
        float rotation, width;
        int centre, softLow, softHigh;  // red of the line's middle and of the pixel beside it
        int besideX, besideY;
    } cases[] = {
        {0, 2, 255, 100, 155, 25, 21},   // on a pixel row: the neighbouring rows half covered
        {90, 2, 255, 100, 155, 21, 25},  // turned about its first point to run down
        {0, 0.5f, 128, 0, 0, 25, 21},    // half a pixel wide: half lit, its neighbours dark
    };
    for (const auto& entry : cases) {
        clearDisplay();
        SetRotation(entry.rotation);
        SetLineWidth(entry.width);
        DrawLine(20, 20, 40, 20);
        const int centreX = entry.rotation == 0 ? 25 : 20, centreY = entry.rotation == 0 ? 20 : 25;
        EXPECT_NEAR(pixelAt(centreX, centreY).red, entry.centre, 3) << entry.rotation << " " << entry.width;
        const int beside = pixelAt(entry.besideX, entry.besideY).red;
        EXPECT_GE(beside, entry.softLow) << entry.rotation << " " << entry.width;
        EXPECT_LE(beside, entry.softHigh) << entry.rotation << " " << entry.width;
        const int offX = entry.besideX - centreX, offY = entry.besideY - centreY;  // nothing further off
        EXPECT_FALSE(lit(entry.besideX + offX, entry.besideY + offY)) << entry.rotation << " " << entry.width;
        EXPECT_FALSE(lit(centreX - 2 * offX, centreY - 2 * offY)) << entry.rotation << " " << entry.width;
    }
}

// Lines of any width, smooth or not, join the batch of the sprites around them.
TEST_F(Drawing, LinesStayInTheBatchOfTheSpritesAroundThem) {
    const ImageRef image = CreateImage(Pixmap{2, 2, std::vector<uint32_t>(4, rgba(9, 9, 9))});
    for (const bool smoothing : {true, false}) {
        const LineState lines{smoothing, false};
        lines.enter();
        const long before = drawCallCount();
        for (const float width : {1.2f, 2.0f, 4.0f, 5.0f}) {
            SetBlend(width == 4.0f ? BlendMode::Light : BlendMode::Alpha);
            DrawImage(*image, 0, 0);
            SetLineWidth(width);
            SetRotation(width * 20);
            DrawLine(5, 30, 50, 30);
            DrawImage(*image, 0, 0);
        }
        Renderer::instance().flush();
        EXPECT_EQ(drawCallCount() - before, 1) << smoothing;
    }
}

TEST_F(Drawing, PolygonOutlineLeavesTheInsideEmpty) {
    SetColor(255, 255, 255);
    const LineState lines{false, true};
    lines.enter();
    DrawRect(10, 10, 20, 20);
    DrawOval(35, 10, 20, 20);
    setPolygonOutline(false);
    EXPECT_TRUE(lit(10, 10));
    EXPECT_TRUE(lit(20, 10));
    EXPECT_FALSE(lit(20, 20));
    EXPECT_FALSE(lit(45, 20));
    DrawRect(10, 10, 20, 20);
    EXPECT_TRUE(lit(20, 20));
}

TEST_F(Drawing, DirectLineWidthHoldsForTheLinesThatFollow) {
    SetColor(255, 255, 255);
    setLineSmoothing(false);
    setGlLineWidth(5);
    DrawLine(5, 20, 50, 20);
    EXPECT_TRUE(lit(20, 22));
    SetLineWidth(1);
    DrawLine(5, 40, 50, 40);
    EXPECT_FALSE(lit(20, 42));
}

TEST(DisplayModes, ListedModesAreUsable) {
    for (const DisplayMode& mode : listDisplayModes()) {
        EXPECT_GT(mode.width, 0);
        EXPECT_GT(mode.height, 0);
        EXPECT_GT(mode.depth, 0);
    }
}

TEST(DisplayTitle, CaptionIsKept) {
    const PlatformState state;
    setAppTitle("Talvoric");
    EXPECT_EQ(appTitle(), "Talvoric");
}

TEST(DisplayWithoutSize, RefusesToOpen) {
    EXPECT_FALSE(openDisplay(0, 0, 0, 60));
    EXPECT_FALSE(displayOpen());
}

}  // namespace
