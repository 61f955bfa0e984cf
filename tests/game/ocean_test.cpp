/*
 * Tests an ocean backdrop that tints a tiled sea and keeps two layers of cloud sprites. SetUp
 * opens a 1024 x 768 display, writes a white sea tile and a soft white cloud to a temporary
 * folder, registers both in environmentGraphics, seeds the random source and sets a half-second
 * frame time. Creation and setRGB run inside stdout captures so that tests can compare the printed
 * colour line. The layer tests set clouds by hand and call Update or Draw with camera offsets to
 * check culling, refilling, drift and parallax. The last two tests draw to the real display, read
 * the pixels back and save a screenshot.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/graphic_pile.h"
#include "game/asset_piles.h"
#include "game/backdrop/ocean_environment.h"
#include "game/frame_time.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/number_text.h"
#include "platform/random.h"
#include "support/output_capture.h"
#include "support/program_state.h"
#include "support/temp_folder.h"

namespace {

// Both the display and the tests' expected bounds use this size: spawn edges, the keep region
// around the screen centre and the 4-pixel sampling grid.
constexpr int screenWidth = 1024;
constexpr int screenHeight = 768;

// RGBA pixels, 0xAABBGGRR like the platform's bitmaps.
bool writePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels) {
    // The simplified libpng API needs a zeroed png_image with only the version, size and format
    // set. A row stride of 0 means tightly packed rows of width pixels. The function returns false
    // when libpng reports failure.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

// Red goes in the low byte, so rgba(255, 0, 0, 255) is 0xFF0000FF. On a little-endian host the
// bytes lie in memory as R, G, B, A, which is the order PNG_FORMAT_RGBA reads.
uint32_t rgba(int red, int green, int blue, int alpha) {
    return static_cast<uint32_t>(red) | static_cast<uint32_t>(green) << 8 |
           static_cast<uint32_t>(blue) << 16 | static_cast<uint32_t>(alpha) << 24;
}

// A white sea tile, so that the tint alone gives the sea its colour, and a soft round
// white cloud that fades out toward its rim.
void writeBackdropImages(const TempFolder& folder) {
    // A failed ASSERT here leaves only this helper. The failure is still recorded, and SetUp goes
    // on.
    ASSERT_TRUE(
        writePng(folder / "ocean.png", 64, 64, std::vector<uint32_t>(64 * 64, rgba(255, 255, 255, 255))));
    std::vector<uint32_t> cloud(128 * 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // Distance from the image centre (63.5, 63.5) as a fraction of 64. Pixel (63, 63)
            // gives about 0.011 and alpha 252. Corner (0, 0) gives about 1.40, so alpha is 0.
            const double rim = std::hypot(x - 63.5, y - 63.5) / 64.0;
            cloud[y * 128 + x] = rgba(255, 255, 255, rim >= 1 ? 0 : static_cast<int>(255 * (1 - rim)));
        }
    ASSERT_TRUE(writePng(folder / "cloud_1.png", 128, 128, cloud));
}

class OceanTest : public ProgramStateTest {
protected:
    void SetUp() override {
        // The test cannot go on without a window. The tint and screenshot tests read its pixels
        // back.
        ASSERT_TRUE(openDisplay(screenWidth, screenHeight, 0, 60));
        writeBackdropImages(folder);
        environmentGraphics = GraphicPile::Create();
        environmentGraphics->Add("ocean", folder / "ocean.png");
        environmentGraphics->Add("cloud_1", folder / "cloud_1.png");
        // A fixed seed makes cloud placement and any unscripted draws repeat from run to run.
        SeedRnd(77);
        // Every Update in these tests moves clouds by drift times 0.5 unless a test sets its own
        // frame time.
        frameTime = 0.5f;
    }

    // Makes a backdrop while catching what it prints.
    std::shared_ptr<OceanEnvironment> create(int low, int high, int randomize, std::string* printed) {
        // Capture begins before Create, so any setRGB line printed during creation ends up in
        // printed.
        auto out = captureStdout();
        auto ocean = OceanEnvironment::Create(low, high, randomize);
        *printed = out.text();
        return ocean;
    }
    static std::string setRgbPrinted(OceanEnvironment& ocean, float r, float g, float b) {
        auto out = captureStdout();
        ocean.setRGB(r, g, b);
        return out.text();
    }

    // A cloud that the layer tests place by hand.
    Cloud cloudAt(float x, float y, int radius) const {
        // Only position, radius and image are set. Drift, scale, alpha and brightness keep
        // whatever a default-made Cloud holds.
        Cloud cloud;
        cloud.x = x;
        cloud.y = y;
        cloud.radius = radius;
        cloud.image = environmentGraphics->Get("cloud_1");
        return cloud;
    }

    TempFolder folder;
};

void expectLayerRanges(const CloudLayer& layer, int brightnessMin, int brightnessMax) {
    EXPECT_EQ(layer.brightnessMin, brightnessMin);
    EXPECT_EQ(layer.brightnessMax, brightnessMax);
}

// With randomize 0 the colour stays white (1, 1, 1) and nothing is printed. The low layer gets 5
// clouds at scale 2 to 4, and the high layer gets 7 at scale 4 to 12.
TEST_F(OceanTest, AWhiteBackdropPrintsNothingAndFillsBothLayers) {
    std::string printed;
    const auto ocean = create(5, 7, 0, &printed);
    EXPECT_EQ(printed, "");
    EXPECT_EQ(ocean->r, 1);
    EXPECT_EQ(ocean->g, 1);
    EXPECT_EQ(ocean->b, 1);
    const struct {
        const CloudLayer& layer;
        size_t count;
        float scaleMin, scaleMax, alphaMin, alphaMax;
    } layers[] = {{*ocean->lowLayer, 5, 2, 4, 0.3f, 0.7f}, {*ocean->highLayer, 7, 4, 12, 0.3f, 1}};
    for (const auto& l : layers) {
        expectLayerRanges(l.layer, 100, 155);
        EXPECT_EQ(l.layer.regionSize, 2048);
        ASSERT_EQ(l.layer.clouds.size(), l.count);
        for (const Cloud& cloud : l.layer.clouds) {
            EXPECT_EQ(cloud.image, environmentGraphics->Get("cloud_1"));
            EXPECT_GE(cloud.scale, l.scaleMin);
            EXPECT_LE(cloud.scale, l.scaleMax);
            EXPECT_GE(cloud.alpha, l.alphaMin);
            EXPECT_LE(cloud.alpha, l.alphaMax);
            EXPECT_GE(cloud.brightness, 100);
            EXPECT_LE(cloud.brightness, 155);
            // The radius is the 128-pixel image's half-diagonal, sqrt(8192) ≈ 90.51, times the
            // scale, truncated. At scale 2 that is 181.
            EXPECT_EQ(cloud.radius, static_cast<int>(std::sqrt(64.0 * 64.0 * 2) * cloud.scale));
            // New clouds are placed within 200 pixels of the screen plus their own radius on every
            // side.
            EXPECT_GE(cloud.x, -200 - cloud.radius);
            EXPECT_LE(cloud.x, screenWidth + 200 + cloud.radius);
            EXPECT_GE(cloud.y, -200 - cloud.radius);
            EXPECT_LE(cloud.y, screenHeight + 200 + cloud.radius);
        }
    }
}

TEST_F(OceanTest, ARandomBackdropPrintsItsColourOnceAndItsCloudsFollowIt) {
    std::string printed;
    const auto ocean = create(15, 20, 1, &printed);
    EXPECT_EQ(printed, "setRGB " + floatToText(ocean->r) + ", " + floatToText(ocean->g) + ", " +
                           floatToText(ocean->b) + "\n");
    EXPECT_EQ(ocean->lowLayer->clouds.size(), 15u);
    EXPECT_EQ(ocean->highLayer->clouds.size(), 20u);
    // The brightness range scales with light = (r + g + b) / 2 + 0.1. White gives 1.6, so the
    // range is 160 to 248.
    const double light = (double{ocean->r} + ocean->g + ocean->b) / 2 + 0.1f;
    for (const CloudLayer* layer : {ocean->lowLayer.get(), ocean->highLayer.get()}) {
        expectLayerRanges(*layer, static_cast<int>(100 * light), static_cast<int>(155 * light));
        for (const Cloud& cloud : layer->clouds) {
            EXPECT_GE(cloud.brightness, layer->brightnessMin);
            EXPECT_LE(cloud.brightness, layer->brightnessMax);
        }
    }
}

// The printed line keeps nine significant digits, trailing zeros included. The brightness numbers
// follow the light formula. For (0.5, 0.25, 1), light is 0.975, giving 97 and 151. Black gives
// 0.1, so 10 and 15.
TEST_F(OceanTest, SetRgbPrintsTheColourAndSetsTheBrightnessOfNewClouds) {
    std::string printed;
    const auto ocean = create(3, 3, 0, &printed);
    const int firstBrightness = ocean->lowLayer->clouds.front().brightness;
    const struct {
        float r, g, b;
        const char* line;
        int brightnessMin, brightnessMax;
    } cases[] = {
        {0.5f, 0.25f, 1, "setRGB 0.500000000, 0.250000000, 1.00000000\n", 97, 151},
        {1, 1, 1, "setRGB 1.00000000, 1.00000000, 1.00000000\n", 160, 248},
        {0, 0, 0, "setRGB 0.00000000, 0.00000000, 0.00000000\n", 10, 15},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(setRgbPrinted(*ocean, c.r, c.g, c.b), c.line);
        EXPECT_EQ(ocean->r, c.r);
        EXPECT_EQ(ocean->g, c.g);
        EXPECT_EQ(ocean->b, c.b);
        expectLayerRanges(*ocean->lowLayer, c.brightnessMin, c.brightnessMax);
        expectLayerRanges(*ocean->highLayer, c.brightnessMin, c.brightnessMax);
    }
    // setRGB changes only the layers' ranges. Clouds already placed keep the brightness they were
    // given.
    EXPECT_EQ(ocean->lowLayer->clouds.front().brightness, firstBrightness) << "existing clouds keep theirs";
}

TEST_F(OceanTest, RandomizeColourBrightensDarkensAndClamps) {
    // Draws: the base from 0.1 to 1, the shade 1 to 5, then the three shares from 1 to 1.2.
    const struct {
        std::vector<double> draws;
        float r, g, b;
    } cases[] = {
        {{0.5, 0.0, 0.0, 0.5, 0.5}, 0.825f, 0.9075f, 0.9075f},  // shade 1: the base 0.55 times 1.5
        {{0.5, 0.5, 0.0, 0.0, 0.0}, 0.55f, 0.55f, 0.55f},       // shade 3 keeps it
        {{0.5, 0.9, 0.0, 0.0, 0.5}, 0.55f / 1.5f, 0.55f / 1.5f, 0.55f / 1.5f * 1.1f},  // shade 5
        {{0.99, 0.0, 0.0, 0.0, 0.0}, 1, 1, 1},  // brightened past full: clamped
    };
    Environment plain;
    for (const auto& c : cases) {
        // The draws feed RandomizeColour in order. In the first case the base is 0.1 + 0.5 × 0.9 =
        // 0.55, and shade 1 brightens it to 0.825. Shares of 1, 1.1 and 1.1 then give 0.825,
        // 0.9075 and 0.9075. In the last case 0.991 × 1.5 ≈ 1.49, which is clamped to 1.
        scriptRandomDraws(c.draws);
        plain.RandomizeColour();
        EXPECT_NEAR(plain.r, c.r, 1e-6);
        EXPECT_NEAR(plain.g, c.g, 1e-6);
        EXPECT_NEAR(plain.b, c.b, 1e-6);
    }
}

// Each cloud is placed at c.x - 10 and c.y + 20, and Update gets offsets 10 and -20, so its screen
// position is exactly (c.x, c.y). With radius 100, x = 1636 puts its left edge on 1536, the
// region's edge, and it stays. At 1636.5 it is wholly outside, so it goes.
TEST_F(OceanTest, CloudsLeaveTheKeepRegionOnlyWhenWhollyOutside) {
    // On a 1024 x 768 screen the region runs from -512 to 1536 across and -640 to 1408 down.
    const struct {
        float x, y;
        bool stays;
    } cases[] = {
        {1636.0f, 0, true}, {1636.5f, 0, false},  // the right edge
        {-612.0f, 0, true}, {-612.5f, 0, false},  // the left edge
        {0, -740.0f, true}, {0, -740.5f, false},  // the top edge
        {0, 1508.0f, true}, {0, 1508.5f, false},  // the bottom edge
    };
    const auto layer = CloudLayer::Create(0, 1, 1, 1, 1, 1, 0, 0);
    // Zero frame time stops drift, so only the region test decides.
    frameTime = 0;
    for (const auto& c : cases) {
        layer->clouds = {cloudAt(c.x - 10, c.y + 20, 100)};
        layer->Update(10, -20);
        EXPECT_EQ(layer->clouds.size(), c.stays ? 1u : 0u) << c.x << ", " << c.y;
    }
}

TEST_F(OceanTest, ALayerStaysFullAndNewCloudsComeInJustBeyondAnEdge) {
    const auto layer = CloudLayer::Create(12, 1, 2, 4, 0.3f, 0.7f, 100, 155);
    layer->Fill();
    int offsetX = 0;
    for (int frame = 0; frame < 300; ++frame) {
        // A new cloud is any cloud that matches no earlier cloud on image, radius, brightness,
        // scale, alpha and rotation. Position is left out of the match because drift moves every
        // cloud by half its drift per frame.
        offsetX -= 37;  // the camera races right: clouds leave on the left
        const std::list<Cloud> before = layer->clouds;
        layer->Update(offsetX, 0);
        ASSERT_EQ(layer->clouds.size(), 12u) << frame;
        // Every cloud that was not there before sits just beyond a screen edge.
        for (const Cloud& cloud : layer->clouds) {
            const bool old = std::any_of(before.begin(), before.end(), [&](const Cloud& b) {
                return b.image == cloud.image && b.radius == cloud.radius &&
                       b.brightness == cloud.brightness && b.scale == cloud.scale && b.alpha == cloud.alpha &&
                       b.rotation == cloud.rotation;
            });
            if (old) continue;
            const float sx = cloud.x + offsetX;
            const float sy = cloud.y;
            // A new cloud arrives exactly radius + 100 pixels beyond a left or right edge, or
            // beyond the top or bottom. The other axis may instead sit on the screen centre, 512
            // or 384.
            const bool beyondSide = sx == -cloud.radius - 100 || sx == screenWidth + cloud.radius + 100;
            const bool beyondTopOrBottom =
                sy == -cloud.radius - 100 || sy == screenHeight + cloud.radius + 100;
            EXPECT_TRUE(beyondSide || beyondTopOrBottom || sx == screenWidth / 2 || sy == screenHeight / 2)
                << sx << ", " << sy;
        }
    }
}

TEST_F(OceanTest, LayersWithoutCloudsStayEmpty) {
    std::string printed;
    // With zero counts, drawing either layer adds no clouds.
    const auto ocean = create(0, 0, 0, &printed);
    ocean->DrawBackground(0, 0);
    ocean->DrawForeground(0, 0);
    EXPECT_TRUE(ocean->lowLayer->clouds.empty());
    EXPECT_TRUE(ocean->highLayer->clouds.empty());
}

TEST_F(OceanTest, CloudsDriftByTheFrameTimeAndStandStillWhilePaused) {
    const auto layer = CloudLayer::Create(0, 1, 1, 1, 1, 1, 0, 0);
    Cloud cloud = cloudAt(100, 200, 50);
    cloud.driftX = -40;
    cloud.driftY = 12;
    layer->clouds = {cloud};
    frameTime = 0.25f;
    // Drift is scaled by the frame time: 100 + (-40 × 0.25) = 90 and 200 + 12 × 0.25 = 203.
    layer->Update(0, 0);
    EXPECT_EQ(layer->clouds.front().x, 90);
    EXPECT_EQ(layer->clouds.front().y, 203);
    frameTime = 0;
    // With zero frame time, neither Update nor Draw moves the cloud.
    layer->Update(0, 0);
    layer->Draw(0, 0);
    EXPECT_EQ(layer->clouds.front().x, 90);
    EXPECT_EQ(layer->clouds.front().y, 203);
}

TEST_F(OceanTest, HighCloudsMoveWithAParallaxOf115) {
    // A camera offset of -600 becomes trunc(-600 x 1.15) = -689: the cloud whose right
    // edge lands on -511.5 stays, the one on -512.5 is gone.
    std::string printed;
    // 1.15 has no exact binary form, so -600 × 1.15 lands just above -690 and truncates to -689. A
    // cloud at 77.5 then sits at -611.5 on screen. Its right edge of -511.5 is still inside the
    // -512 region edge.
    const auto ocean = create(0, 0, 0, &printed);
    ocean->highLayer->clouds = {cloudAt(77.5f, 0, 100), cloudAt(76.5f, 0, 100)};
    ocean->DrawForeground(-600, -200);
    ASSERT_EQ(ocean->highLayer->clouds.size(), 1u);
    EXPECT_EQ(ocean->highLayer->clouds.front().x, 77.5f);
}

// The red, green and blue of the read-back pixel at (x, y).
struct Rgb {
    int red, green, blue;
    // The defaulted == lets EXPECT_EQ compare whole pixels.
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

Rgb pixelAt(const Pixmap& shot, int x, int y) {
    // Rows are width pixels long. y is widened to size_t before the multiply. The low three bytes
    // are red, green and blue, matching rgba's packing.
    const uint32_t p = shot.pixels[static_cast<size_t>(y) * shot.width + x];
    return {static_cast<int>(p & 0xFF), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p >> 16 & 0xFF)};
}

TEST_F(OceanTest, TheSeaIsTintedWithTheBackdropColour) {
    std::string printed;
    const auto ocean = create(0, 0, 0, &printed);
    // The white tile times (0.5, 0.25, 1) reads back as 127, 63, 255, since 0.5 × 255 = 127.5
    // truncates to 127. Checking two corners and a middle point at an odd camera offset shows the
    // tiles cover the whole screen.
    setRgbPrinted(*ocean, 0.5f, 0.25f, 1);
    clearDisplay();
    ocean->DrawBackground(13, -7);
    const Pixmap shot = readDisplayPixels(0, 0, screenWidth, screenHeight);
    ASSERT_EQ(shot.width, screenWidth);
    for (const auto& [x, y] : {std::pair{0, 0}, {500, 400}, {1023, 767}})
        EXPECT_EQ(pixelAt(shot, x, y), (Rgb{127, 63, 255})) << x << ", " << y;
    // After drawing, the draw state is back to alpha blending at scale 1.
    EXPECT_EQ(drawState().blend, BlendMode::Alpha);
    EXPECT_EQ(drawState().scaleX, 1);
}

TEST_F(OceanTest, AScreenshotShowsATintedSeaUnderVisibleClouds) {
    std::string printed;
    const auto ocean = create(15, 20, 0, &printed);
    setRgbPrinted(*ocean, 0.5f, 0.25f, 1);
    clearDisplay();
    ocean->DrawBackground(0, 0);
    ocean->DrawForeground(0, 0);
    const Pixmap shot = readDisplayPixels(0, 0, screenWidth, screenHeight);
    // The image is saved under the build directory to be looked at by hand. The test does not read
    // it.
    const std::filesystem::path artifacts = std::filesystem::path(TALVORIC_BUILD_DIR) / "test-artifacts";
    std::filesystem::create_directories(artifacts);
    EXPECT_TRUE(writePng((artifacts / "ocean_backdrop.png").string(), shot.width, shot.height, shot.pixels));

    int sea = 0, cloudy = 0;
    for (int y = 0; y < shot.height; y += 4)
        for (int x = 0; x < shot.width; x += 4) {
            const Rgb p = pixelAt(shot, x, y);
            if (p == Rgb{127, 63, 255}) ++sea;
            // Grey clouds over the violet sea raise red and green above the sea's own.
            else if (p.red > 127 + 8 && p.green > 63 + 8)
                ++cloudy;
        }
    // The grid takes 256 × 192 = 49152 samples, so each count must exceed 2457.
    const int samples = (shot.width / 4) * (shot.height / 4);
    EXPECT_GT(sea, samples / 20) << "some open sea";
    EXPECT_GT(cloudy, samples / 20) << "clouds drawn over it";
    flipDisplay();
}

}  // namespace
