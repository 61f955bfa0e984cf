#pragma once

#include <cstdint>
#include <memory>

#include "game/world/vector2.h"

class ReadStream;
class WriteBuffer;

// A static round obstacle of a collision layer.
class CollisionCircle {
public:
    static std::shared_ptr<CollisionCircle> Create(float x, float y, float radius);
    // Three real lines: x, y, radius; a line past the end of the stream reads as 0.
    static std::shared_ptr<CollisionCircle> Load(ReadStream& stream);
    // x, y and radius, one real per line (the layer writes the "Circle" keyword).
    void Save(WriteBuffer& stream) const;

    // When the circle (px, py, r) overlaps this one, writes to dx, dy the move that makes
    // the two just touch, pointing away from this centre; otherwise leaves them. They
    // overlap while the squared centre distance is below the squared sum of the radii
    // cut to a whole number, so radii summing to 10.5 overlap below 110, not 110.25.
    void PushOut(float px, float py, float r, float& dx, float& dy) const;
    // From the point to the centre, truncated to whole pixels.
    int32_t DistanceTo(int32_t px, int32_t py) const;
    // A filled oval around the centre, shifted by (ox, oy), in the current colour.
    void Draw(int ox, int oy) const;
    void MoveBy(const Vector2& v);

    float x = 0.0f;
    float y = 0.0f;
    float radius = 0.0f;
};
