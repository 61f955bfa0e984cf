#pragma once

#include <cstdint>

#include "assets/pfx_info.h"

// One live particle of an emitter, made from a definition with random start values.
// Colour, alpha and scale change linearly so that they reach their final values exactly
// when the life runs out.
class Particle {
public:
    // Draws its 14 random values in a fixed order, so a seeded generator replays a burst.
    static Particle Create(const PfxInfoRef& definition, int x, int y, int angle);

    PfxInfoRef definition;
    float x = 0.0f, y = 0.0f;                          // world pixels
    float velocityX = 0.0f, velocityY = 0.0f;          // pixels per second
    float accelerationX = 0.0f, accelerationY = 0.0f;  // pixels per second per second
    float life = 0.0f;                                 // seconds left; dead when not above 0
    int32_t burst = 0;                                 // 1: sets off the burst effect when it dies
    float red = 0.0f, green = 0.0f, blue = 0.0f;
    float redRate = 0.0f, blueRate = 0.0f, greenRate = 0.0f;  // per second
    float alpha = 0.0f, alphaRate = 0.0f;
    float scale = 0.0f, scaleRate = 0.0f;
    float rotation = 0.0f;             // degrees
    int32_t rotationSpeed = 0;         // whole degrees per second
    int32_t rotationAcceleration = 0;  // degrees per second per second
};
