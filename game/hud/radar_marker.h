#pragma once

#include <memory>

// A passing mark on the radar at a world position: two crosses that turn against each
// other at 180 degrees a second while they shrink and thin out over 6 seconds.
class RadarMarker {
public:
    // The caller puts it into the display's marker list.
    static std::shared_ptr<RadarMarker> Create(int x, int y, int r, int g, int b);

    // At the screen point (x, y). Leaves the rotation turned; the radar resets it.
    void Draw(int x, int y);
    // Ages by frameTime; the display drops the marker once timeLeft is below 0.
    void Update();

    int red = 0, green = 0, blue = 0;
    int x = 0, y = 0;  // world position
    float timeLeft = 6.0f;
    float lifetime = 6.0f;
};
