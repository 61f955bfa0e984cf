#pragma once

#include <memory>

#include "game/world/vector2.h"

class ReadStream;
class WriteBuffer;

// A static wall segment from (x1, y1) to (x2, y2) of a collision layer.
class CollisionLine {
public:
    static std::shared_ptr<CollisionLine> Create(float x1, float y1, float x2, float y2);
    // Four real lines: x1, y1, x2, y2; a line past the end of the stream reads as 0.
    static std::shared_ptr<CollisionLine> Load(ReadStream& stream);
    // The four values, one real per line (the layer writes the "Line" keyword).
    void Save(WriteBuffer& stream) const;

    // From the point to the nearest point of the segment.
    float DistanceTo(float x, float y) const;
    // From (ox + x1, oy + y1) to (ox + x2, oy + y2), last pixel included, in the
    // current colour and line width.
    void Draw(int ox, int oy) const;

    static bool SameSign(double a, double b);
    // 1 above 0, 0 at 0, -1 below 0 and for NaN.
    static int Sign(double v);

    // Where this segment meets (x3, y3)-(x4, y4), written to ix, iy; segments that only
    // touch at an end count. Parallel and collinear segments never meet, and nothing is
    // written then. The point reported lies half a unit further from 0 on each axis than
    // the exact crossing, as the layer's users have always been given it.
    bool IntersectSegment(float x3, float y3, float x4, float y4, float& ix, float& iy) const;

    // Writes the push of PushOutVector to dx, dy unless it is zero.
    void PushOut(float x, float y, float r, float& dx, float& dy) const;
    // How far and which way to move the circle (x, y, r) so that its edge just rests on
    // the segment: zero when it does not reach the segment, and zero when its centre
    // lies on the segment (no way out is better than another).
    Vector2 PushOutVector(float x, float y, float r) const;

    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;

private:
    struct Point {
        double x, y;
    };
    // The start for a zero-length segment or a point before it, the end for a point
    // beyond it, else the foot of the perpendicular.
    Point NearestPoint(double x, double y) const;
};
