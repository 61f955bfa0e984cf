/*
 * Component-wise vector arithmetic done in place; each operation computes in double and stores the
 * result back to float.
 */
#include "game/world/vector2.h"

#include <cmath>

Vector2 Vector2::Create(float x, float y) {
    Vector2 vector;
    vector.x = x;
    vector.y = y;
    return vector;
}

void Vector2::Normalize() {
    const double length = std::sqrt(double(x) * x + double(y) * y);
    // A zero length would divide by zero, so the vector is left unchanged.
    if (length == 0.0) return;
    x = float(x / length);
    y = float(y / length);
}

void Vector2::Add(const Vector2& v) {
    x = float(double(x) + v.x);
    y = float(double(y) + v.y);
}

void Vector2::Sub(const Vector2& v) {
    x = float(double(x) - v.x);
    y = float(double(y) - v.y);
}

void Vector2::Mul(const Vector2& v) {
    x = float(double(x) * v.x);
    y = float(double(y) * v.y);
}

void Vector2::Div(const Vector2& v) {
    // Each axis is checked on its own, so (6, 4) divided by (0, 2) gives (6, 2).
    if (v.x != 0.0f) x = float(double(x) / v.x);
    if (v.y != 0.0f) y = float(double(y) / v.y);
}
