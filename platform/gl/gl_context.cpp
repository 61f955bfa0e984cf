/*
 * Keeps the run's single GL context in one state shared by every function here. attachGlContext
 * reuses the context when the window accepts it, and otherwise makes a new one and counts a
 * generation. releaseTextureName queues texture names with their generation, and they are handed
 * in one batch to the deletion function only while the context is current.
 */
#include "platform/gl/gl_context.h"

#include <SDL2/SDL.h>
#include <GL/gl.h>

#include <vector>

namespace {

struct ContextState {
    SDL_GLContext context = nullptr;
    unsigned generation = 0;
    bool current = false;
    std::vector<unsigned> released;
    TextureDeletion deletion = deleteInDriver;
};

// Never destroyed: images held by globals may still release textures at exit.
ContextState& contextState() {
    static ContextState* state = new ContextState;
    return *state;
}

}  // namespace

void holdGlLibrary() { SDL_GL_LoadLibrary(nullptr); }

void requestGlContext() {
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

bool attachGlContext(SDL_Window* window) {
    ContextState& state = contextState();
    if (!state.context || SDL_GL_MakeCurrent(window, state.context) != 0) {
        if (state.context) SDL_GL_DeleteContext(state.context);
        // Names queued for a context that is being replaced mean nothing in the new one, so they
        // are dropped rather than deleted.
        state.released.clear();
        state.context = SDL_GL_CreateContext(window);
        if (!state.context) return false;
        // Bumping the generation makes releaseTextureName ignore names still held from the old
        // context.
        ++state.generation;
    }
    state.current = true;
    SDL_GL_SetSwapInterval(1);
    deleteReleasedTextures();
    return true;
}

void detachGlContext(SDL_Window* window) {
    SDL_GL_MakeCurrent(window, nullptr);
    contextState().current = false;
}

unsigned glContextGeneration() { return contextState().generation; }

bool glContextCurrent() { return contextState().current; }

void releaseTextureName(unsigned name, unsigned generation) {
    ContextState& state = contextState();
    // Zero is GL's no-texture name and is never queued.
    if (name != 0 && generation == state.generation) state.released.push_back(name);
}

void deleteReleasedTextures() {
    ContextState& state = contextState();
    // Without a current context the names stay queued until the next attach.
    if (!state.current || state.released.empty()) return;
    state.deletion(state.released.data(), state.released.size());
    state.released.clear();
}

void setTextureDeletion(TextureDeletion deletion) { contextState().deletion = deletion; }

void deleteInDriver(const unsigned* names, size_t count) { glDeleteTextures(GLsizei(count), names); }
