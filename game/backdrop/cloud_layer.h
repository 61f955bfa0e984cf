#pragma once

#include <list>
#include <memory>

#include "game/backdrop/cloud.h"

// A fixed number of clouds kept within a square region around the screen: a cloud that
// leaves the region is dropped and a new one comes in just beyond a screen edge.
class CloudLayer {
public:
    static std::shared_ptr<CloudLayer> Create(int count, int imageCount, float scaleMin, float scaleMax,
                                              float alphaMin, float alphaMax, int brightnessMin,
                                              int brightnessMax);

    // Scatters clouds over the screen and a margin around it until the layer is full.
    void Fill();
    // Drifts the clouds, drops those outside the region and brings in replacements.
    void Update(int offsetX, int offsetY);
    void Draw(int offsetX, int offsetY) const;

    float scaleMin = 0.0f, scaleMax = 0.0f;
    float alphaMin = 0.0f, alphaMax = 0.0f;
    int brightnessMin = 0, brightnessMax = 0;  // grey levels 0 to 255
    int regionSize = 2048;                     // side of the square, centred on the screen
    int imageCount = 1;                        // clouds show "cloud_1" to "cloud_<imageCount>"
    std::list<Cloud> clouds;
    int count = 0;

private:
    bool full() const;
    Cloud newCloud() const;
};
