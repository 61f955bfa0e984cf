/*
 * Implements the three mouse tools over the shared collisionEditor state. Each call draws the
 * tool's feedback, reads this frame's buttons and keys, and then either updates the pending shape
 * or hands it to the layer. A pending circle or segment lives only in that state until it is
 * added, so the layer receives only finished shapes.
 */
#include "game/world/collision_editor.h"

#include "platform/draw.h"
#include "platform/input.h"
#include "platform/key_codes.h"
#include "platform/truncate.h"

CollisionEditorState collisionEditor;

namespace {

constexpr int leftButton = 1;
constexpr int rightButton = 2;

void setRed() { SetColor(255, 0, 0); }

// The pointer relative to the layer's origin (saturated, as an origin can be anywhere).
int pointerX(int ox) { return truncToInt(double(MouseX()) - ox); }
int pointerY(int oy) { return truncToInt(double(MouseY()) - oy); }

std::shared_ptr<CollisionLine> segmentAtPointer(int ox, int oy) {
    // Both ends sit at the pointer, so a new segment starts with zero length.
    const float x = float(pointerX(ox)), y = float(pointerY(oy));
    return CollisionLine::Create(x, y, x, y);
}

// One step of the line tool while a segment follows the pointer.
void continueSegment(CollisionLayer& layer, int ox, int oy) {
    std::shared_ptr<CollisionLine>& line = collisionEditor.drawingLine;
    // The segment is drawn before its end moves, so each frame shows the end point from the
    // previous frame.
    line->Draw(ox, oy);
    line->x2 = float(pointerX(ox));
    line->y2 = float(pointerY(oy));
    if (KeyDown(Key::escape)) {
        line = nullptr;
    } else if (MouseHit(leftButton)) {
        layer.AddLine(line);
        // With Space held, the next segment starts at the pointer, which is where this one has
        // just ended because x2 and y2 were set from it above.
        line = KeyDown(Key::space) ? segmentAtPointer(ox, oy) : nullptr;
    }
}

}  // namespace

void editCollisionErase(CollisionLayer& layer) {
    const int x = MouseX(), y = MouseY();
    setRed();
    DrawLine(float(x - 5), float(y), float(x + 5), float(y));
    DrawLine(float(x), float(y - 5), float(x), float(y + 5));
    // The eraser uses the raw screen position, with no layer origin applied.
    if (MouseDown(leftButton)) layer.RemoveNear(x, y, 5);
}

void editCollisionCircle(CollisionLayer& layer) {
    std::shared_ptr<CollisionCircle>& circle = collisionEditor.placingCircle;
    if (!circle) {
        // A new circle starts with radius 0 and is first drawn on the next call.
        if (MouseDown(leftButton)) circle = CollisionCircle::Create(float(MouseX()), float(MouseY()), 0.0f);
        return;
    }
    setRed();
    circle->Draw(0, 0);
    // The radius is updated after drawing, to the whole-pixel distance from the centre to the
    // pointer.
    circle->radius = float(circle->DistanceTo(MouseX(), MouseY()));
    if (KeyDown(Key::escape)) {
        circle = nullptr;
    } else if (!MouseDown(leftButton)) {
        layer.AddCircle(circle);
        circle = nullptr;
    }
}

void editCollisionLine(CollisionLayer& layer, int ox, int oy) {
    if (collisionEditor.drawingLine) {
        continueSegment(layer, ox, oy);
    } else if (!MouseDown(rightButton) && MouseHit(leftButton)) {
        collisionEditor.drawingLine = segmentAtPointer(ox, oy);
    }
    // Erasing runs after the line step in the same frame, even while a segment is being drawn.
    if (MouseDown(rightButton)) layer.RemoveNear(pointerX(ox), pointerY(oy), 10);
}
