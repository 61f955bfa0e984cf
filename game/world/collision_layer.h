#pragma once

#include <list>
#include <memory>
#include <string>

#include "game/world/collision_circle.h"
#include "game/world/collision_line.h"

class ReadStream;
class WriteBuffer;

// Static obstacles in the plane, segments and circles, that a moving circle can touch
// and be pushed out of and a ray can be cast against. The text layout, one item a line:
// "Collision Layer", then per segment "Line" and its four reals, then per circle
// "Circle" and its three reals, then "End of Collision Layer".
class CollisionLayer {
public:
    static std::shared_ptr<CollisionLayer> Create();
    // Skips the header line whatever it says, then reads "Line" and "Circle" entries
    // until any other line (the terminator, an empty line or the end of the stream),
    // which is consumed. Entries read before the end are kept.
    static std::shared_ptr<CollisionLayer> Load(ReadStream& stream);
    // Null, with a line on stderr naming the file, when it cannot be read.
    static std::shared_ptr<CollisionLayer> LoadFile(const std::string& path);

    // All segments, then all circles, each in list order; lines end in CR LF.
    void Save(WriteBuffer& stream) const;
    // Replaces the file whole or not at all; false (with a line on stderr) on failure.
    bool SaveFile(const std::string& path) const;

    void AddLine(std::shared_ptr<CollisionLine> line);
    void AddCircle(std::shared_ptr<CollisionCircle> circle);

    // Asks every circle and then every segment for its push on the circle (x, y, r).
    // Pushes are not added up: the last element that overlaps decides dx, dy, and they
    // keep the caller's values when nothing overlaps.
    void PushOut(float x, float y, float r, float& dx, float& dy) const;
    // Whether the circle touches any element. Circles are measured by their whole-pixel
    // distance from the point with its coordinates truncated, segments exactly.
    bool Touches(float x, float y, float r) const;
    // The segment crossing nearest to (x1, y1) along the ray to (x2, y2), as the
    // segments report crossings, written to hx, hy; untouched when there is none.
    // Circles do not stop a ray.
    void Raycast(float x1, float y1, float x2, float y2, float& hx, float& hy) const;
    // Drops every segment within d of the point and every circle whose whole-pixel
    // centre distance is at most d plus its radius.
    void RemoveNear(int x, int y, int d);
    // Segments, then circles, shifted by (ox, oy) in the current draw state.
    void Draw(int ox, int oy) const;

    std::list<std::shared_ptr<CollisionLine>> lines;
    std::list<std::shared_ptr<CollisionCircle>> circles;
};
