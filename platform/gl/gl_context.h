#pragma once

// The one GL context of the run, as the display module keeps it.

// Counts the contexts made so far; 0 before the first. Names from another generation
// are meaningless in the current context.
unsigned glContextGeneration();
// True while a display is open and its context is current.
bool glContextCurrent();
// Deletes a texture name now, or when the display next opens if it is closed.
void releaseTextureName(unsigned name, unsigned generation);
