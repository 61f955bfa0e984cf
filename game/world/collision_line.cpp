/*
 * Models a wall segment and does its geometry. The nearest point on the segment underlies both the
 * distance and the push-out, while IntersectSegment tests for a crossing using the line equations
 * a x + b y + c = 0 of both segments. Values are widened to double for the arithmetic and narrowed
 * to float for the results.
 */
#include "game/world/collision_line.h"

#include <cmath>

#include "platform/byte_stream.h"
#include "platform/draw.h"
#include "platform/number_text.h"

namespace {

double lengthOf(double x, double y) { return std::sqrt(x * x + y * y); }

}  // namespace

std::shared_ptr<CollisionLine> CollisionLine::Create(float x1, float y1, float x2, float y2) {
    auto line = std::make_shared<CollisionLine>();
    line->x1 = x1;
    line->y1 = y1;
    line->x2 = x2;
    line->y2 = y2;
    return line;
}

std::shared_ptr<CollisionLine> CollisionLine::Load(ReadStream& stream) {
    auto line = std::make_shared<CollisionLine>();
    // Reads x1, y1, x2, y2, the same order in which Save writes them.
    for (float* value : {&line->x1, &line->y1, &line->x2, &line->y2}) *value = textToFloat(stream.readLine());
    return line;
}

void CollisionLine::Save(WriteBuffer& stream) const {
    for (const float value : {x1, y1, x2, y2}) stream.writeLine(floatToText(value));
}

CollisionLine::Point CollisionLine::NearestPoint(double x, double y) const {
    const double dx = double(x2) - x1, dy = double(y2) - y1;
    const double lengthSquared = dx * dx + dy * dy;
    // A zero-length segment has no direction, so every point's nearest point is its start; this
    // also avoids dividing by zero below.
    if (lengthSquared == 0.0) return {x1, y1};
    // t is the projection as a fraction of the length, 0 at the start and 1 at the end: for
    // (0,0)-(10,0) and the point (4,3), t is 0.4 and the nearest point is (4,0).
    const double t = (dx * (x - x1) + dy * (y - y1)) / lengthSquared;
    if (t > 1.0) return {x2, y2};
    if (t >= 0.0) return {x1 + t * dx, y1 + t * dy};
    return {x1, y1};
}

float CollisionLine::DistanceTo(float x, float y) const {
    const Point nearest = NearestPoint(x, y);
    return float(lengthOf(x - nearest.x, y - nearest.y));
}

void CollisionLine::Draw(int ox, int oy) const {
    DrawLine(float(double(ox) + x1), float(double(oy) + y1), float(double(ox) + x2), float(double(oy) + y2));
}

// Because Sign maps NaN to -1, a NaN is treated as having the same sign as a negative number.
bool CollisionLine::SameSign(double a, double b) { return Sign(a) == Sign(b); }

int CollisionLine::Sign(double v) {
    if (v > 0.0) return 1;
    if (v == 0.0) return 0;
    return -1;
}

namespace {

// Both ends strictly on one side of the line a x + b y + c = 0.
bool bothOnOneSide(double side1, double side2) {
    // A zero side value means that end lies on the other line, so an end that only touches still
    // counts as meeting.
    return side1 != 0.0 && side2 != 0.0 && CollisionLine::SameSign(side1, side2);
}

// The exact coordinate numerator / denom, moved half a unit away from 0 (an exact 0
// moves toward the sign of denom).
double offsetCoordinate(double numerator, double denom) {
    // half is half the magnitude of denom, whatever its sign.
    const double half = denom >= 0.0 ? denom / 2.0 : -denom / 2.0;
    // With denom 2, a numerator of 7 gives (7+1)/2 = 4 rather than the exact 3.5, and -7 gives
    // (-7-1)/2 = -4.
    return numerator >= 0.0 ? (numerator + half) / denom : (numerator - half) / denom;
}

}  // namespace

bool CollisionLine::IntersectSegment(float x3, float y3, float x4, float y4, float& ix, float& iy) const {
    // These are the coefficients of this segment's line: substituting (x1, y1) or (x2, y2) gives
    // 0.
    const double a1 = double(y2) - y1, b1 = double(x1) - x2, c1 = double(x2) * y1 - double(x1) * y2;
    // If both ends of the other segment lie strictly on one side of this line, the two segments
    // cannot cross.
    if (bothOnOneSide(a1 * x3 + b1 * y3 + c1, a1 * x4 + b1 * y4 + c1)) return false;
    const double a2 = double(y4) - y3, b2 = double(x3) - x4, c2 = double(x4) * y3 - double(x3) * y4;
    if (bothOnOneSide(a2 * x1 + b2 * y1 + c2, a2 * x2 + b2 * y2 + c2)) return false;
    // denom is zero for parallel lines, and collinear lines are parallel.
    const double denom = a1 * b2 - a2 * b1;
    if (denom == 0.0) return false;
    // Solves the two line equations by Cramer's rule: x = (b1 c2 - b2 c1) / denom and y = (a2 c1 -
    // a1 c2) / denom.
    ix = float(offsetCoordinate(b1 * c2 - b2 * c1, denom));
    iy = float(offsetCoordinate(a2 * c1 - a1 * c2, denom));
    return true;
}

void CollisionLine::PushOut(float x, float y, float r, float& dx, float& dy) const {
    const Vector2 push = PushOutVector(x, y, r);
    // A zero push means there is no overlap or the centre lies on the segment, so the caller's dx
    // and dy stay as they were.
    if (push.x == 0.0f && push.y == 0.0f) return;
    dx = push.x;
    dy = push.y;
}

Vector2 CollisionLine::PushOutVector(float x, float y, float r) const {
    const Point nearest = NearestPoint(x, y);
    const double awayX = x - nearest.x, awayY = y - nearest.y;
    const double distance = lengthOf(awayX, awayY);
    // The negated test also returns zero for a NaN distance, and the zero-distance case avoids
    // dividing by zero.
    if (!(distance <= r) || distance == 0.0) return Vector2::Create(0.0f, 0.0f);
    // The unit vector away from the segment, times the depth the circle reaches past it.
    const double scale = (r - distance) / distance;
    // With r 10 and the centre 4 away along (0, 4), scale is 6/4 = 1.5 and the push is (0, 6),
    // leaving the centre 10 from the segment.
    return Vector2::Create(float(awayX * scale), float(awayY * scale));
}
