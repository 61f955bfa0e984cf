#pragma once

#include <string>

#include "platform/image.h"

class ImageFont;

// Draw state persists until set again; every drawing operation uses the current state.

enum class BlendMode { Mask = 1, Solid = 2, Alpha = 3, Light = 4, Shade = 5 };

void SetColor(int red, int green, int blue);  // each clamps to 0-255
void SetAlpha(float alpha);                   // clamps to 0-1, NaN gives 0
void SetBlend(BlendMode mode);
void SetRotation(float degrees);
void SetScale(float x, float y);
void SetOrigin(float x, float y);
void SetHandle(float x, float y);  // the pivot of rectangles, ovals and text
void SetLineWidth(float width);
void SetImageFont(const std::shared_ptr<ImageFont>& font);  // null selects the built-in font

struct DrawState {
    int red = 255, green = 255, blue = 255;
    float alpha = 1.0f;
    BlendMode blend = BlendMode::Mask;
    float rotation = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    float originX = 0.0f, originY = 0.0f;
    float handleX = 0.0f, handleY = 0.0f;
    float lineWidth = 1.0f;
};
const DrawState& drawState();
// Back to the state a new display starts with.
void resetDrawState();

// A line turns about its first point, a rectangle or oval about the point it is drawn
// at, an image about its handle.
void Plot(float x, float y);
void DrawRect(float x, float y, float width, float height);
void DrawLine(float x1, float y1, float x2, float y2);
void DrawOval(float x, float y, float width, float height);
void DrawImage(const Image& image, float x, float y, int frame = 0);
// Covers the whole display with the image, its grid passing through (x, y).
void TileImage(const Image& image, float x, float y);
void DrawText(const std::string& text, float x, float y);
int TextWidth(const std::string& text);
int TextHeight(const std::string& text);

// The game's own direct graphics calls; each flushes the batched draws first.
void setLineSmoothing(bool enabled);  // lines get a soft edge; outline rims are GL's smooth lines
bool lineSmoothingEnabled();
void setGlLineWidth(float width);
void setPolygonOutline(bool outline);  // rectangles and ovals draw only their rims

// Draw calls the renderer has issued since the display opened (for benchmarks and tests).
long drawCallCount();
