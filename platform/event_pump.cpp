#include <SDL2/SDL.h>

#include "platform/display.h"
#include "platform/input_events.h"
#include "platform/program.h"

bool isCloseRequest(const SDL_Event& event) {
    return event.type == SDL_QUIT ||
           (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

void pollSystem() {
    if (!SDL_WasInit(SDL_INIT_EVENTS) && SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Nothing is lost: every data file is saved as it changes.
        if (isCloseRequest(event)) endProgram(0);
        handleInputEvent(event);
    }
}
