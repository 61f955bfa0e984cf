#pragma once

#include <memory>

#include "game/backdrop/cloud_layer.h"
#include "game/backdrop/environment.h"

// The sea of a mission and of the menus: the "ocean" tile tinted with the backdrop
// colour and low clouds under the scene, high clouds with a parallax of 1.15 over it.
class OceanEnvironment : public Environment {
public:
    void DrawBackground(int offsetX, int offsetY) override;
    void DrawForeground(int offsetX, int offsetY) override;
    // A random colour, passed on through setRGB so that the cloud brightness follows.
    void RandomizeColour() override;
    // Stores the colour, sets both layers' brightness ranges for clouds made from now
    // on, and prints "setRGB r, g, b".
    void setRGB(float red, float green, float blue) override;

    // A randomize of 1 picks a random colour before the layers fill.
    static std::shared_ptr<OceanEnvironment> Create(int lowCloudCount, int highCloudCount, int randomize);

    std::shared_ptr<CloudLayer> lowLayer;
    std::shared_ptr<CloudLayer> highLayer;
};
