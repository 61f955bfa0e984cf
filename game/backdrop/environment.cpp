/*
 * Gives the plain backdrop empty update and draw steps, and provides the random colour picker that
 * the ocean reuses.
 */
#include "game/backdrop/environment.h"

#include "platform/random.h"

void Environment::Update() {}

void Environment::DrawBackground(int, int) {}

void Environment::DrawForeground(int, int) {}

namespace {

float clampFraction(float value) {
    if (value > 1.0f) return 1.0f;
    // The negated test also sends NaN to 0.
    if (!(value >= 0.0f)) return 0.0f;
    return value;
}

}  // namespace

void Environment::RandomizeColour() {
    float base = Rnd(0.1f, 1.0f);
    const int shade = Rand(1, 5);
    // Two draws in five brighten, two darken, one keeps the base.
    if (shade <= 2) base = static_cast<float>(base * 1.5);
    if (shade >= 4) base = static_cast<float>(base / 1.5);
    const float redShare = Rnd(1.0f, 1.2f);
    r = clampFraction(static_cast<float>(double{base} * redShare));
    const float greenShare = Rnd(1.0f, 1.2f);
    g = clampFraction(static_cast<float>(double{base} * greenShare));
    const float blueShare = Rnd(1.0f, 1.2f);
    b = clampFraction(static_cast<float>(double{base} * blueShare));
}

void Environment::setRGB(float, float, float) {}
