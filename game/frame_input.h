#pragma once

#include <functional>

// Every frame of the menus and of a mission starts here, and the key capture of the
// settings screen calls it on each scan: the system's events since the last poll reach
// the input state, so the queries of the frame see them all.
void pollFrameInput();

// Tests feed the game its input frame by frame: after each poll the function gets the
// number of polls made since it was set (1 for the first) and may hand events to the
// input state. An empty function removes it.
void setFrameInputScript(std::function<void(int poll)> script);
