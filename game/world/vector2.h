#pragma once

// A small real vector for pushing shapes about. Every operation changes this vector in
// place, component by component.
class Vector2 {
public:
    static Vector2 Create(float x, float y);

    // Scales to length 1. A zero vector has no direction and stays as it is.
    void Normalize();
    void Add(const Vector2& v);
    void Sub(const Vector2& v);
    void Mul(const Vector2& v);
    // A component whose divisor is 0 stays as it is, so no NaN or infinity can creep in.
    void Div(const Vector2& v);

    float x = 0.0f;
    float y = 0.0f;
};
