/*
 * Keeps the layer's segments and circles in two lists and runs each query over them in turn.
 * Loading and saving walk the keyword-tagged text layout, pushing out and touching check every
 * element, the raycast keeps the nearest crossing, and erasing filters both lists. Elements are
 * held by shared pointer, so a caller that keeps one still shares the object the layer holds.
 */
#include "game/world/collision_layer.h"

#include <iostream>
#include <optional>

#include "platform/byte_stream.h"
#include "platform/file_system.h"
#include "platform/load_failure.h"
#include "platform/truncate.h"

namespace {

const char* const headerLine = "Collision Layer";
const char* const lineKeyword = "Line";
const char* const circleKeyword = "Circle";
const char* const terminatorLine = "End of Collision Layer";

double squaredDistance(double x1, double y1, double x2, double y2) {
    return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
}

}  // namespace

std::shared_ptr<CollisionLayer> CollisionLayer::Create() { return std::make_shared<CollisionLayer>(); }

std::shared_ptr<CollisionLayer> CollisionLayer::Load(ReadStream& stream) {
    auto layer = Create();
    // The header line is read and discarded without being checked.
    stream.readLine();
    for (;;) {
        const std::string keyword = stream.readLine();
        // A keyword must match the whole line exactly.
        if (keyword == lineKeyword) {
            layer->AddLine(CollisionLine::Load(stream));
        } else if (keyword == circleKeyword) {
            layer->AddCircle(CollisionCircle::Load(stream));
        } else {
            // The line that ends the loop has already been consumed, so the stream carries on
            // after it.
            return layer;
        }
    }
}

std::shared_ptr<CollisionLayer> CollisionLayer::LoadFile(const std::string& path) {
    std::optional<ReadStream> stream = ReadStream::open(path);
    if (!stream) {
        // lastLoadFailure supplies the reason the file could not be opened.
        std::cerr << "The collision layer \"" << path << "\" cannot be read: " << lastLoadFailure() << "\n";
        return nullptr;
    }
    return Load(*stream);
}

void CollisionLayer::Save(WriteBuffer& stream) const {
    stream.writeLine(headerLine);
    for (const auto& line : lines) {
        stream.writeLine(lineKeyword);
        line->Save(stream);
    }
    for (const auto& circle : circles) {
        stream.writeLine(circleKeyword);
        circle->Save(stream);
    }
    stream.writeLine(terminatorLine);
}

bool CollisionLayer::SaveFile(const std::string& path) const {
    // The whole layer is written to memory first and then handed to saveFileAtomically in a single
    // call.
    WriteBuffer buffer;
    Save(buffer);
    return saveFileAtomically(path, buffer.bytes());
}

void CollisionLayer::AddLine(std::shared_ptr<CollisionLine> line) { lines.push_back(std::move(line)); }

void CollisionLayer::AddCircle(std::shared_ptr<CollisionCircle> circle) {
    circles.push_back(std::move(circle));
}

void CollisionLayer::PushOut(float x, float y, float r, float& dx, float& dy) const {
    // Circles go first and segments second, so an overlapping segment's push overrides any
    // circle's push.
    for (const auto& circle : circles) circle->PushOut(x, y, r, dx, dy);
    for (const auto& line : lines) line->PushOut(x, y, r, dx, dy);
}

bool CollisionLayer::Touches(float x, float y, float r) const {
    // The point is truncated because a circle's DistanceTo takes whole numbers.
    const int32_t wholeX = truncToInt(x), wholeY = truncToInt(y);
    for (const auto& circle : circles)
        if (circle->DistanceTo(wholeX, wholeY) <= double(r) + circle->radius) return true;
    for (const auto& line : lines)
        if (line->DistanceTo(x, y) <= r) return true;
    return false;
}

void CollisionLayer::Raycast(float x1, float y1, float x2, float y2, float& hx, float& hy) const {
    // A temporary segment stands for the ray, so the ray reaches only as far as (x2, y2) and uses
    // the same crossing test as the walls.
    const auto ray = CollisionLine::Create(x1, y1, x2, y2);
    bool found = false;
    for (const auto& line : lines) {
        // hx and hy are compared only after found is set, so the caller's starting values never
        // enter a comparison.
        float crossingX = 0.0f, crossingY = 0.0f;
        if (!ray->IntersectSegment(line->x1, line->y1, line->x2, line->y2, crossingX, crossingY)) continue;
        // A later crossing replaces the kept one only when it is strictly nearer, so on equal
        // distances the first in list order stays.
        if (found && !(squaredDistance(x1, y1, crossingX, crossingY) < squaredDistance(x1, y1, hx, hy)))
            continue;
        hx = crossingX;
        hy = crossingY;
        found = true;
    }
}

void CollisionLayer::RemoveNear(int x, int y, int d) {
    // remove_if drops every matching element in a single pass, including duplicates.
    lines.remove_if([&](const auto& line) { return line->DistanceTo(float(x), float(y)) <= double(d); });
    circles.remove_if(
        [&](const auto& circle) { return circle->DistanceTo(x, y) <= double(d) + circle->radius; });
}

void CollisionLayer::Draw(int ox, int oy) const {
    for (const auto& line : lines) line->Draw(ox, oy);
    for (const auto& circle : circles) circle->Draw(ox, oy);
}
