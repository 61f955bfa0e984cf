/*
 * Implements the radar dish. Create fixes its mount relative to the ship and picks a random
 * starting angle. Update advances that angle by turnSpeed times the frame time. Draw turns the
 * image by heading plus dish angle, at a mount point that rotates with the ship.
 */
#include "game/weapons/radar_dish.h"

#include "assets/graphic_pile.h"
#include "game/asset_piles.h"
#include "game/frame_time.h"
#include "game/world/math_util.h"
#include "game/world/ship.h"
#include "platform/draw.h"
#include "platform/random.h"

std::shared_ptr<RadarDish> RadarDish::Create(Ship* ship, int mountDistance, int mountAngle) {
    auto dish = std::make_shared<RadarDish>();
    dish->owner = ship;
    // Dishes created together get independent random starting angles.
    dish->dishAngle = static_cast<float>(Rand(1, 360));
    dish->mountDistance = mountDistance;
    dish->mountAngle = mountAngle;
    return dish;
}

// For example, 10 degrees per second at a frame time of 0.016 adds 0.16 degrees. Added in double,
// then stored back as float.
void RadarDish::Update() { dishAngle = static_cast<float>(dishAngle + double{frameTime} * turnSpeed); }

void RadarDish::Draw(int offsetX, int offsetY) {
    if (!owner) return;
    const double heading = owner->heading;
    SetRotation(static_cast<float>(heading + dishAngle));
    // The mount direction is measured from the heading, so a mount angle of 0 stays in front of
    // the ship as it turns.
    const auto mountDirection = static_cast<float>(heading + mountAngle);
    const double x = owner->x + double{MathUtil::Cos(mountDirection)} * mountDistance + offsetX;
    const double y = owner->y + double{MathUtil::Sin(mountDirection)} * mountDistance + offsetY;
    DrawImage(*weaponGraphics->Get("radar"), static_cast<float>(x), static_cast<float>(y), 0);
}
