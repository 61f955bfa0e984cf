/*
 * Draws the sea backdrop: the tinted ocean tile and the low clouds before the scene, and the high
 * clouds with a scaled offset after it. Changing the colour recomputes both layers' brightness
 * bounds, which only affect clouds made afterwards.
 */
#include "game/backdrop/ocean_environment.h"

#include <cmath>

#include "assets/graphic_pile.h"
#include "assets/print_line.h"
#include "game/asset_piles.h"
#include "platform/draw.h"
#include "platform/number_text.h"
#include "platform/truncate.h"

namespace {

// High clouds move a little faster than the sea, so they seem nearer.
constexpr float parallax = 1.15f;

int channelLevel(float fraction) { return truncToInt(255.0 * fraction); }

}  // namespace

std::shared_ptr<OceanEnvironment> OceanEnvironment::Create(int lowCloudCount, int highCloudCount,
                                                           int randomize) {
    auto ocean = std::make_shared<OceanEnvironment>();
    // Here r, g and b still hold their 1.0 defaults, so light is 1 and both layers start with
    // brightness 100 to 155.
    const double light = std::sqrt((double{ocean->r} + ocean->g + ocean->b) / 3);
    ocean->lowLayer =
        CloudLayer::Create(lowCloudCount, 1, 2.0f, 4.0f, 0.3f, 0.7f, truncToInt(100 * light), 155);
    ocean->highLayer = CloudLayer::Create(highCloudCount, 1, 4.0f, 12.0f, 0.3f, 1.0f, truncToInt(100 * light),
                                          truncToInt(155 * light));
    // Randomizing after the layers exist lets setRGB reach both, and doing it before Fill means
    // the first clouds already use the new brightness.
    if (randomize == 1) ocean->RandomizeColour();
    ocean->lowLayer->Fill();
    ocean->highLayer->Fill();
    return ocean;
}

void OceanEnvironment::RandomizeColour() {
    Environment::RandomizeColour();
    setRGB(r, g, b);
}

void OceanEnvironment::setRGB(float red, float green, float blue) {
    printLine("setRGB " + floatToText(red) + ", " + floatToText(green) + ", " + floatToText(blue));
    r = red;
    g = green;
    b = blue;
    // White gives clouds of 160 to 248, black 10 to 15.
    const double light = (double{r} + g + b) / 2 + 0.1f;
    for (CloudLayer* layer : {lowLayer.get(), highLayer.get()}) {
        layer->brightnessMin = truncToInt(100 * light);
        layer->brightnessMax = truncToInt(155 * light);
    }
}

void OceanEnvironment::DrawBackground(int offsetX, int offsetY) {
    SetColor(channelLevel(r), channelLevel(g), channelLevel(b));
    SetBlend(BlendMode::Solid);
    SetAlpha(1.0f);
    TileImage(*environmentGraphics->Get("ocean"), static_cast<float>(offsetX), static_cast<float>(offsetY));
    // The low layer is updated inside the draw call, so its clouds drift once per background draw.
    lowLayer->Update(offsetX, offsetY);
    SetBlend(BlendMode::Alpha);
    lowLayer->Draw(offsetX, offsetY);
    // Clouds leave their scale set, so it is reset for whatever draws next.
    SetScale(1.0f, 1.0f);
}

void OceanEnvironment::DrawForeground(int offsetX, int offsetY) {
    // With an offset of 200 the high layer sees 230, so it shifts 15 percent further than the sea.
    const int parallaxX = truncToInt(offsetX * double{parallax});
    const int parallaxY = truncToInt(offsetY * double{parallax});
    highLayer->Update(parallaxX, parallaxY);
    SetBlend(BlendMode::Alpha);
    highLayer->Draw(parallaxX, parallaxY);
    SetScale(1.0f, 1.0f);
}
