/*
 * Keeps a layer's clouds around a square region centred on the screen. Fill scatters the first
 * clouds. Update drifts every cloud, erases those no longer touching the region, and spawns
 * replacements just past a screen edge until the count is reached again. New clouds take a random
 * numbered image from the environment pile, so that pile must be loaded before either call.
 */
#include "game/backdrop/cloud_layer.h"

#include "assets/graphic_pile.h"
#include "game/asset_piles.h"
#include "platform/display.h"
#include "platform/number_text.h"
#include "platform/random.h"
#include "platform/truncate.h"

namespace {

// The square of the layer's region in screen coordinates; clouds touching it stay.
struct Region {
    int left, top, right, bottom;
};

Region keepRegion(int size) {
    const int width = displayWidth();
    const int height = displayHeight();
    // With a 1280 by 720 display and size 2048, the region runs from (-384, -664) to (1664, 1384).
    return {truncToInt((width - size) * 0.5), truncToInt((height - size) * 0.5),
            truncToInt(width + (size - width) * 0.5), truncToInt(height + (size - height) * 0.5)};
}

// Moves a point of the region just beyond the nearer screen edge along one axis; a
// point exactly half-way stays where it is.
int beyondEdge(int point, int screenSize, int radius) {
    // On a 1280-wide screen, 400 becomes -radius - 100 and 900 becomes 1380 + radius; only 640
    // stays put.
    if (point < screenSize * 0.5) return -radius - 100;
    if (point > screenSize * 0.5) return screenSize + radius + 100;
    return point;
}

}  // namespace

std::shared_ptr<CloudLayer> CloudLayer::Create(int count, int imageCount, float scaleMin, float scaleMax,
                                               float alphaMin, float alphaMax, int brightnessMin,
                                               int brightnessMax) {
    auto layer = std::make_shared<CloudLayer>();
    layer->count = count;
    layer->imageCount = imageCount;
    layer->scaleMin = scaleMin;
    layer->scaleMax = scaleMax;
    layer->alphaMin = alphaMin;
    layer->alphaMax = alphaMax;
    layer->brightnessMin = brightnessMin;
    layer->brightnessMax = brightnessMax;
    return layer;
}

// Comparing as signed means a count of zero or less reads as full at once, so no clouds are made.
bool CloudLayer::full() const { return static_cast<long long>(clouds.size()) >= count; }

Cloud CloudLayer::newCloud() const {
    const int number = Rand(1, imageCount);
    const ImageRef image = environmentGraphics->Get("cloud_" + intToText(number));
    return Cloud::Create(image, scaleMin, scaleMax, alphaMin, alphaMax, brightnessMin, brightnessMax);
}

void CloudLayer::Fill() {
    while (!full()) {
        Cloud cloud = newCloud();
        // The margin grows with the radius, so large clouds can start partly off-screen.
        const int margin = 200 + cloud.radius;
        cloud.x = static_cast<float>(Rand(-margin, displayWidth() + margin));
        cloud.y = static_cast<float>(Rand(-margin, displayHeight() + margin));
        clouds.push_back(cloud);
    }
}

void CloudLayer::Update(int offsetX, int offsetY) {
    const Region region = keepRegion(regionSize);
    // Erase hands back the following cloud, so the iterator advances only when a cloud stays.
    for (auto it = clouds.begin(); it != clouds.end();) {
        it->Update();
        if (!it->Touches(region.left, region.top, region.right, region.bottom, offsetX, offsetY))
            it = clouds.erase(it);
        else
            ++it;
    }
    while (!full()) {
        Cloud cloud = newCloud();
        // The point is picked in screen space within the region, then pushed past one edge on a
        // randomly chosen axis.
        int pointX = Rand(region.left, region.right);
        int pointY = Rand(region.top, region.bottom);
        if (Rand(1, 2) == 1)
            pointX = beyondEdge(pointX, displayWidth(), cloud.radius);
        else
            pointY = beyondEdge(pointY, displayHeight(), cloud.radius);
        // Subtracting the offset turns the screen point into layer coordinates, matching how
        // Touches and Draw add the offset back.
        cloud.x = static_cast<float>(static_cast<double>(pointX) - offsetX);
        cloud.y = static_cast<float>(static_cast<double>(pointY) - offsetY);
        clouds.push_back(cloud);
    }
}

void CloudLayer::Draw(int offsetX, int offsetY) const {
    for (const Cloud& cloud : clouds) cloud.Draw(offsetX, offsetY);
}
