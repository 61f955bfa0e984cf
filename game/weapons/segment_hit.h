#pragma once

class Ship;

// The hit test of the bolts and the beams: 1 when the segment from A to B touches the
// ship's circle (just touching counts), else 0. Ends that both lie beyond one side of
// the ship's bounding square miss without further work. A ship without a type has no
// circle and is never hit.
int segmentHitsCircle(const Ship& ship, int ax, int ay, int bx, int by);

// The squared distance from P to the segment AB; a segment of length 0 is the point A.
double segmentDistanceSquared(int ax, int ay, int bx, int by, double px, double py);
