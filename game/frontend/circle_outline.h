#pragma once

#include <cstdint>

// How many segments drawCircleOutline draws: `segments` itself unless it is 0, when
// the radius chooses (the radius up to 100, then ever fewer per pixel: 101 gives 28,
// 500 gives 90). No segments for a radius or count below 1.
int32_t circleSegmentCount(int32_t radius, int32_t segments);

// A circle of line segments in the current colour, alpha and line width, running
// clockwise on the screen from the point right of the centre.
void drawCircleOutline(int32_t x, int32_t y, int32_t radius, int32_t segments);
