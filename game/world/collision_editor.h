#pragma once

#include <memory>

#include "game/world/collision_layer.h"

// Mouse tools for editing a collision layer; a screen calls one of them once a frame
// after polling input. Their state is program-wide: one circle being placed and one
// segment being drawn at a time, whichever layer is passed.
struct CollisionEditorState {
    std::shared_ptr<CollisionCircle> placingCircle;  // null while the circle tool is idle
    std::shared_ptr<CollisionLine> drawingLine;      // null while the line tool is idle
};

// Both tools idle; tests assign a fresh state to start over.
extern CollisionEditorState collisionEditor;

// Draws a red cross at the pointer; while the left button is down, erases whatever lies
// within 5 pixels of it.
void editCollisionErase(CollisionLayer& layer);
// Left button down starts a circle at the pointer, the radius follows the pointer in
// whole pixels, releasing the button adds it, Escape drops it. Works in screen
// coordinates.
void editCollisionCircle(CollisionLayer& layer);
// A left click starts a segment and the next one ends and adds it (with Space held, the
// next segment starts at once from there); Escape drops it. The right button erases
// within 10 pixels. Points are relative to the layer's origin at (ox, oy) on screen.
void editCollisionLine(CollisionLayer& layer, int ox, int oy);
