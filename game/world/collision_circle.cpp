/*
 * Builds, loads and saves one round obstacle and answers geometry questions about it: the push
 * that separates an overlapping circle, the truncated distance to a point, an oval drawing and a
 * shift. The arithmetic runs in double and is narrowed back to float, or truncated to int, only at
 * the end.
 */
#include "game/world/collision_circle.h"

#include <cmath>

#include "platform/byte_stream.h"
#include "platform/draw.h"
#include "platform/number_text.h"
#include "platform/truncate.h"

std::shared_ptr<CollisionCircle> CollisionCircle::Create(float x, float y, float radius) {
    auto circle = std::make_shared<CollisionCircle>();
    circle->x = x;
    circle->y = y;
    circle->radius = radius;
    return circle;
}

std::shared_ptr<CollisionCircle> CollisionCircle::Load(ReadStream& stream) {
    auto circle = std::make_shared<CollisionCircle>();
    // Reads x, then y, then radius, the same order in which Save writes them.
    for (float* value : {&circle->x, &circle->y, &circle->radius}) *value = textToFloat(stream.readLine());
    return circle;
}

void CollisionCircle::Save(WriteBuffer& stream) const {
    for (const float value : {x, y, radius}) stream.writeLine(floatToText(value));
}

void CollisionCircle::PushOut(float px, float py, float r, float& dx, float& dy) const {
    const double awayX = double(px) - x, awayY = double(py) - y;
    const double squaredDistance = awayX * awayX + awayY * awayY;
    const double reach = double(radius) + r;
    const int32_t limit = truncToInt(reach * reach);
    // The negated test also returns, leaving dx and dy as they were, when the squared distance is
    // NaN.
    if (!(squaredDistance < limit)) return;
    // Coincident centres have no direction of their own; the push then goes along +x.
    const double angle = std::atan2(awayY, awayX);
    // The depth of the overlap: for radii 10 and 5 with centres 12 apart, reach is 15 and the push
    // is 3, which leaves the centres 15 apart.
    const double push = reach - std::sqrt(squaredDistance);
    dx = float(std::cos(angle) * push);
    dy = float(std::sin(angle) * push);
}

int32_t CollisionCircle::DistanceTo(int32_t px, int32_t py) const {
    const double awayX = double(px) - x, awayY = double(py) - y;
    return truncToInt(std::sqrt(awayX * awayX + awayY * awayY));
}

void CollisionCircle::Draw(int ox, int oy) const {
    const double diameter = 2.0 * radius;
    // The corner passed is the centre less the radius on each axis, with the diameter as both
    // width and height.
    DrawOval(float(double(ox) + x - radius), float(double(oy) + y - radius), float(diameter),
             float(diameter));
}

void CollisionCircle::MoveBy(const Vector2& v) {
    x = float(double(x) + v.x);
    y = float(double(y) + v.y);
}
