#pragma once

#include <cstddef>

struct SDL_Window;

// The one GL context of the run. It is made with the first window and kept while the
// display closes and reopens, so textures outlive a closed display.

// Once, as the video system starts: SDL unloads the GL library, and with it every
// context, when its last GL window goes; our own reference keeps the context.
void holdGlLibrary();
// Before each window is made: the context and pixel format the renderer needs.
void requestGlContext();
// Makes the run's context current on the window, with vsync asked for. Only if the
// system refuses it is a new context made, and then every texture uploads again from
// the pixels in memory. False when no context can be had.
bool attachGlContext(SDL_Window* window);
// Before the window goes; the context stays for the next one.
void detachGlContext(SDL_Window* window);

// Counts the contexts made so far; 0 before the first. Names from another generation
// are meaningless in the current context.
unsigned glContextGeneration();
// True while a display is open and its context is current.
bool glContextCurrent();
// A texture name is deleted only once no pending draw can still use it: by the next
// deleteReleasedTextures while the context is current, or when a display next opens.
void releaseTextureName(unsigned name, unsigned generation);
// The renderer calls it when nothing it holds is left to draw.
void deleteReleasedTextures();

// How released names reach the driver. Tests put their own in its place to see which
// names go and when, passing them on to `deleteInDriver`.
using TextureDeletion = void (*)(const unsigned* names, size_t count);
void setTextureDeletion(TextureDeletion deletion);
void deleteInDriver(const unsigned* names, size_t count);
