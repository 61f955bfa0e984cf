#include "platform/display.h"

#include <SDL2/SDL.h>
#include <GL/gl.h>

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
constexpr auto framePeriod = std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / 60.0));

struct DisplayState {
    SDL_Window* window = nullptr;
    // Made with the first window and kept for the run, so textures live on while the
    // display is closed and reopened.
    SDL_GLContext context = nullptr;
    unsigned generation = 0;
    int width = 0;
    int height = 0;
    std::string title;
    std::vector<unsigned> namesToDelete;
    SteadyClock::time_point nextFlip;
    bool paced = true;
};

// Never destroyed: images held by globals may still release textures at exit.
DisplayState& display() {
    static DisplayState* state = new DisplayState;
    return *state;
}

bool startVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // SDL unloads the GL library, and with it every context, when its last GL window
    // goes; holding our own reference keeps the context through a display reopen.
    SDL_GL_LoadLibrary(nullptr);
    return true;
}

void requestCompatibilityContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

SDL_Window* createWindow(int width, int height, int depth, int hertz) {
    const Uint32 flags = SDL_WINDOW_OPENGL | (depth == 0 ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    SDL_Window* window = SDL_CreateWindow(display().title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, flags);
    if (!window || depth == 0) return window;
    SDL_DisplayMode wanted{SDL_PIXELFORMAT_UNKNOWN, width, height, hertz, nullptr};
    SDL_DisplayMode closest;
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

// Reuses the run's context on the new window; only if the system refuses is a new
// context made, and then every texture uploads again from the pixels in memory.
bool attachContext(SDL_Window* window) {
    DisplayState& state = display();
    if (state.context && SDL_GL_MakeCurrent(window, state.context) == 0) return true;
    if (state.context) SDL_GL_DeleteContext(state.context);
    state.namesToDelete.clear();
    state.context = SDL_GL_CreateContext(window);
    if (!state.context) return false;
    ++state.generation;
    return true;
}

void deletePendingTextures() {
    DisplayState& state = display();
    if (state.namesToDelete.empty()) return;
    glDeleteTextures(GLsizei(state.namesToDelete.size()), state.namesToDelete.data());
    state.namesToDelete.clear();
}

}  // namespace

unsigned glContextGeneration() { return display().generation; }

bool glContextCurrent() { return display().window != nullptr; }

void releaseTextureName(unsigned name, unsigned generation) {
    DisplayState& state = display();
    if (name == 0 || generation != state.generation) return;
    if (glContextCurrent()) {
        Renderer::instance().flush();  // a pending batch may still draw with it
        glDeleteTextures(1, &name);
    } else {
        state.namesToDelete.push_back(name);
    }
}

std::vector<DisplayMode> listDisplayModes() {
    std::vector<DisplayMode> modes;
    if (!startVideo()) return modes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int index = 0; index < count; ++index) {
        SDL_DisplayMode mode;
        // Headless drivers report a placeholder of size 0; it is no mode one can open.
        if (SDL_GetDisplayMode(0, index, &mode) != 0 || mode.w <= 0 || mode.h <= 0) continue;
        modes.push_back({mode.w, mode.h, int(SDL_BYTESPERPIXEL(mode.format)) * 8, mode.refresh_rate});
    }
    orderDisplayModes(modes);
    return modes;
}

void orderDisplayModes(std::vector<DisplayMode>& modes) {
    const auto key = [](const DisplayMode& mode) { return std::tuple(mode.width, mode.height, mode.depth, mode.hertz); };
    std::stable_sort(modes.begin(), modes.end(),
                     [&key](const DisplayMode& a, const DisplayMode& b) { return key(a) < key(b); });
}

bool openDisplay(int width, int height, int depth, int hertz) {
    DisplayState& state = display();
    closeDisplay();
    if (width <= 0 || height <= 0 || !startVideo()) return false;
    requestCompatibilityContext();
    state.window = createWindow(width, height, depth, hertz);
    if (!state.window) return false;
    if (!attachContext(state.window)) {
        SDL_DestroyWindow(state.window);
        state.window = nullptr;
        return false;
    }
    SDL_GL_SetSwapInterval(1);
    SDL_GetWindowSize(state.window, &state.width, &state.height);
    int pixelsWide = 0, pixelsHigh = 0;
    SDL_GL_GetDrawableSize(state.window, &pixelsWide, &pixelsHigh);
    Renderer::instance().begin(pixelsWide, pixelsHigh, state.width, state.height);
    deletePendingTextures();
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
    SDL_GL_MakeCurrent(state.window, nullptr);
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
    if (!display().window) return;
    Renderer::instance().flush();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void setAppTitle(const std::string& title) {
    display().title = title;
    if (display().window) SDL_SetWindowTitle(display().window, title.c_str());
}

const std::string& appTitle() { return display().title; }

Pixmap readDisplayPixels(int x, int y, int width, int height) {
    Pixmap pixmap;
    Renderer& renderer = Renderer::instance();
    if (!renderer.active() || width <= 0 || height <= 0) return pixmap;
    renderer.flush();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<uint32_t> bottomUp(size_t(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    glReadPixels(x, viewport[3] - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    pixmap.width = width;
    pixmap.height = height;
    pixmap.pixels.resize(bottomUp.size());
    for (int row = 0; row < height; ++row)
        std::copy_n(bottomUp.begin() + ptrdiff_t(row) * width, width,
                    pixmap.pixels.begin() + ptrdiff_t(height - 1 - row) * width);
    return pixmap;
}
