#pragma once

// Draws once with every blend mode, primitive and texture kind the game draws with, in
// each line state, and clears the back buffer again, restoring the draw state. A
// driver that builds its shader variants as it first meets a state combination (a
// software one takes tens of milliseconds each) builds them here, during loading,
// rather than in the middle of a mission's first fight. Does nothing without a display.
void warmUpDrawing();
