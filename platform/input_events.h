#pragma once

#include <SDL2/SDL_events.h>

// The input state's side of the event pump.
void handleInputEvent(const SDL_Event& event);
// The window's close button or the system's quit request.
bool isCloseRequest(const SDL_Event& event);
// Shows or hides the pointer as last asked, once a window exists to apply it to.
void applyPointerVisibility();
