#pragma once

// Seconds since the previous mission frame. The mission loop writes it (0 while the
// mission is paused or waits in its intro); every motion, timer and fade of a
// mission scales by it. Between missions it keeps its last value.
extern float frameTime;
