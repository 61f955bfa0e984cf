/*
 * Owns the single window and its GL context, and paces presented frames to 60 Hz. openDisplay
 * first closes any open window and starts SDL video once. It then creates the window, full screen
 * only when a mode of the exact size exists, and attaches the GL context before the renderer
 * begins at the drawable's pixel size. closeDisplay ends the renderer before it detaches the
 * context.
 */
#include "platform/display.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <tuple>

#include "platform/draw.h"
#include "platform/gl/gl_context.h"
#include "platform/gl/renderer.h"
#include "platform/input_events.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
// One sixtieth of a second in the steady clock's ticks, about 16.67 ms.
constexpr auto framePeriod = std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / 60.0));

struct DisplayState {
    SDL_Window* window = nullptr;
    int width = 0;
    int height = 0;
    std::string title;
    SteadyClock::time_point nextFlip;
    bool paced = true;
};

// Never destroyed, so that nothing that goes at exit finds it gone.
DisplayState& display() {
    static DisplayState* state = new DisplayState;
    return *state;
}

bool startVideo() {
    // Later calls return at once, so holdGlLibrary runs only on the first start.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    holdGlLibrary();
    return true;
}

SDL_Window* createWindow(int width, int height, int depth, int hertz) {
    // A full-screen window is created hidden and is shown only after the mode switch succeeds.
    const Uint32 flags = SDL_WINDOW_OPENGL | (depth == 0 ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    SDL_Window* window = SDL_CreateWindow(display().title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, flags);
    if (!window || depth == 0) return window;
    SDL_DisplayMode wanted{SDL_PIXELFORMAT_UNKNOWN, width, height, hertz, nullptr};
    SDL_DisplayMode closest;
    // The closest mode must have exactly the asked width and height; its refresh rate may differ.
    // Any other size, or any failing SDL call, destroys the window and returns null, so
    // openDisplay fails instead of opening some other size.
    const bool fullScreen = SDL_GetClosestDisplayMode(0, &wanted, &closest) && closest.w == width &&
                            closest.h == height && SDL_SetWindowDisplayMode(window, &closest) == 0 &&
                            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0;
    if (!fullScreen) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_ShowWindow(window);
    return window;
}

}  // namespace

std::vector<DisplayMode> listDisplayModes() {
    std::vector<DisplayMode> modes;
    if (!startVideo()) return modes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int index = 0; index < count; ++index) {
        SDL_DisplayMode mode;
        // Headless drivers report a placeholder of size 0; it is no mode one can open.
        if (SDL_GetDisplayMode(0, index, &mode) != 0 || mode.w <= 0 || mode.h <= 0) continue;
        // Bytes per pixel times 8 gives the depth in bits: 4 bytes give 32.
        modes.push_back({mode.w, mode.h, int(SDL_BYTESPERPIXEL(mode.format)) * 8, mode.refresh_rate});
    }
    orderDisplayModes(modes);
    return modes;
}

void orderDisplayModes(std::vector<DisplayMode>& modes) {
    const auto key = [](const DisplayMode& mode) { return std::tuple(mode.width, mode.height, mode.depth, mode.hertz); };
    // A stable sort keeps SDL's order among modes whose four values are equal.
    std::stable_sort(modes.begin(), modes.end(),
                     [&key](const DisplayMode& a, const DisplayMode& b) { return key(a) < key(b); });
}

bool openDisplay(int width, int height, int depth, int hertz) {
    DisplayState& state = display();
    closeDisplay();
    if (width <= 0 || height <= 0 || !startVideo()) return false;
    requestGlContext();
    state.window = createWindow(width, height, depth, hertz);
    if (!state.window) return false;
    if (!attachGlContext(state.window)) {
        SDL_DestroyWindow(state.window);
        state.window = nullptr;
        return false;
    }
    // The window size in points and the drawable size in pixels can differ on high-density
    // screens, so the renderer is given both.
    SDL_GetWindowSize(state.window, &state.width, &state.height);
    int pixelsWide = 0, pixelsHigh = 0;
    SDL_GL_GetDrawableSize(state.window, &pixelsWide, &pixelsHigh);
    Renderer::instance().begin(pixelsWide, pixelsHigh, state.width, state.height);
    resetDrawState();
    applyPointerVisibility();
    clearDisplay();  // the first frame shown is the first the program draws
    state.nextFlip = SteadyClock::now() + framePeriod;
    return true;
}

void closeDisplay() {
    DisplayState& state = display();
    if (!state.window) return;
    Renderer::instance().end();
    detachGlContext(state.window);
    SDL_DestroyWindow(state.window);
    state.window = nullptr;
    state.width = 0;
    state.height = 0;
}

bool displayOpen() { return display().window != nullptr; }
int displayWidth() { return display().width; }
int displayHeight() { return display().height; }

// Vsync is asked for, but a driver may accept it and not wait (offscreen, Xvfb), so
// the flip also sleeps to the next 1/60 s deadline. Where vsync works the swap has
// already waited and the sleep is empty.
void flipDisplay() {
    DisplayState& state = display();
    if (state.window) {
        Renderer::instance().flush();
        SDL_GL_SwapWindow(state.window);
    }
    if (!state.paced) return;
    const auto now = SteadyClock::now();
    // The deadline is 100 ms. At 90 the flip sleeps to 100, and the next deadline is 116.7. At
    // 110, late by less than a frame, it does not sleep and keeps 116.7, so the next frame catches
    // up. At 140 it is late by more than a frame, so the next deadline becomes 156.7.
    if (now < state.nextFlip) {
        std::this_thread::sleep_until(state.nextFlip);
        state.nextFlip += framePeriod;
    } else if (now - state.nextFlip > framePeriod) {
        state.nextFlip = now + framePeriod;  // late by more than a frame: count afresh, never rush
    } else {
        state.nextFlip += framePeriod;
    }
}

void setFlipPacing(bool paced) { display().paced = paced; }

void clearDisplay() {
    if (display().window) Renderer::instance().clear();
}

void setAppTitle(const std::string& title) {
    display().title = title;
    if (display().window) SDL_SetWindowTitle(display().window, title.c_str());
}

const std::string& appTitle() { return display().title; }

Pixmap readDisplayPixels(int x, int y, int width, int height) {
    Renderer& renderer = Renderer::instance();
    // A renderer that is not active, or a zero or negative size, gives an empty Pixmap.
    if (!renderer.active() || width <= 0 || height <= 0) return {};
    return renderer.readPixels(x, y, width, height);
}
