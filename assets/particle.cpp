/*
 * Builds one particle from an effect definition, drawing its position, direction, speed,
 * acceleration, burst flag, rotation, life, alpha and scale within the definition's ranges. The
 * colour, alpha and scale rates are derived from the drawn life, so each change ends when the life
 * does.
 */
#include "assets/particle.h"

#include <cmath>
#include <numbers>

#include "platform/random.h"

namespace {

constexpr double radiansPerDegree = std::numbers::pi / 180.0;

float scaled(float value, double factor) { return static_cast<float>(value * factor); }

// The change per second that takes `from` to `to` over the life.
float rate(double from, double to, float life) { return static_cast<float>((to - from) / life); }

}  // namespace

Particle Particle::Create(const PfxInfoRef& definition, int x, int y, int angle) {
    const PfxInfo& info = *definition;
    Particle particle;
    const int32_t deviationX = Rand(info.spawnDeviation.min, info.spawnDeviation.max);
    // The sum is taken in 64 bits, so an offset near the int limits cannot overflow before the
    // conversion to float.
    particle.x = static_cast<float>(int64_t{x} + deviationX);
    const int32_t deviationY = Rand(info.spawnDeviation.min, info.spawnDeviation.max);
    particle.y = static_cast<float>(int64_t{y} + deviationY);

    const int32_t spawnAngle = Rand(info.spawnAngle.min, info.spawnAngle.max);
    // An angle of 90 with a drawn spread of 10 gives a direction of 100 degrees.
    const double direction = (int64_t{angle} + spawnAngle) * radiansPerDegree;
    const float cosine = static_cast<float>(std::cos(direction));
    const float sine = static_cast<float>(std::sin(direction));
    const int32_t speed = Rand(info.speed.min, info.speed.max);
    const int32_t acceleration = Rand(info.acceleration.min, info.acceleration.max);
    // Velocity and acceleration share that direction: speed 50 at 0 degrees gives a velocity of
    // (50, 0).
    particle.velocityX = scaled(cosine, speed);
    particle.velocityY = scaled(sine, speed);
    particle.accelerationX = scaled(cosine, acceleration);
    particle.accelerationY = scaled(sine, acceleration);

    const float chance = Rnd(0.0f, 1.0f);
    if (chance <= info.burstChance) particle.burst = 1;

    const int32_t rotation = Rand(info.initialRotation.min, info.initialRotation.max);
    double turned = static_cast<double>(int64_t{angle} + rotation);
    // atan2 gives radians, which are turned to degrees here: a velocity of (0, 5) adds 90.
    if (info.alignToVelocity) turned += std::atan2(particle.velocityY, particle.velocityX) / radiansPerDegree;
    particle.rotation = static_cast<float>(turned);
    particle.rotationSpeed = Rand(info.rotationSpeed.min, info.rotationSpeed.max);
    particle.rotationAcceleration = Rand(info.rotationalAcceleration.min, info.rotationalAcceleration.max);

    // Drawn before the rates, which divide by it: red going from 255 to 0 over a life of 2 gives a
    // redRate of -127.5.
    particle.life = Rnd(info.lifetime.min, info.lifetime.max);
    particle.red = static_cast<float>(info.initialColour.red);
    particle.green = static_cast<float>(info.initialColour.green);
    particle.blue = static_cast<float>(info.initialColour.blue);
    particle.redRate = rate(info.initialColour.red, info.finalColour.red, particle.life);
    particle.greenRate = rate(info.initialColour.green, info.finalColour.green, particle.life);
    particle.blueRate = rate(info.initialColour.blue, info.finalColour.blue, particle.life);

    particle.alpha = Rnd(info.initialAlpha.min, info.initialAlpha.max);
    const float finalAlpha = Rnd(info.finalAlpha.min, info.finalAlpha.max);
    // The rate joins two separate draws: alpha going from 1 to 0 over a life of 4 gives -0.25 per
    // second.
    particle.alphaRate = rate(particle.alpha, finalAlpha, particle.life);
    particle.scale = Rnd(info.initialScale.min, info.initialScale.max);
    const float finalScale = Rnd(info.finalScale.min, info.finalScale.max);
    particle.scaleRate = rate(particle.scale, finalScale, particle.life);

    // The emitter reads drag, gravity, blend and display type through this definition every frame.
    particle.definition = definition;
    return particle;
}
