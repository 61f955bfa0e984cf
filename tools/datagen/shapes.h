#pragma once

#include <initializer_list>
#include <vector>

#include "field.h"

// Outline building blocks for the drawings, in any unit; the painter scales them.
using Outline = std::vector<Point>;

Outline ellipse(double cx, double cy, double rx, double ry, int steps = 40);
Outline rectangle(double left, double top, double right, double bottom);
// A cubic curve from a to d with control points b and c, `steps` segments, a included, d included.
Outline curve(Point a, Point b, Point c, Point d, int steps = 12);
// Joins pieces end to start into one outline.
Outline joined(std::initializer_list<Outline> pieces);
// The outline reflected across the x axis (y negated).
Outline reflected(const Outline& outline);
// A half outline drawn on the y <= 0 side, from front to back, closed across the axis
// by its reflection.
Outline symmetric(const Outline& half);
