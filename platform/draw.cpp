#include "platform/draw.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display.h"
#include "platform/image_font.h"
#include "platform/renderer.h"
#include "platform/texture.h"

namespace {

struct Point {
    double x, y;
};

// Rotation and scale as one matrix, worked out when either changes. Positive angles
// turn clockwise on the screen, where y points down.
struct Turn {
    double ix = 1, iy = 0, jx = 0, jy = 1;

    Point apply(double x, double y) const { return {x * ix + y * iy, x * jx + y * jy}; }
};

DrawState state;
Turn turn;
uint32_t packedColour = 0xFFFFFFFFu;  // the state's colour and alpha as vertex bytes
ImageFontRef selectedFont;
bool polygonOutline = false;

// Sprites set a rotation for every draw, so the single-precision sine (ample for
// pixel positions) keeps the per-sprite cost down.
void updateTurn() {
    const float radians = state.rotation * std::numbers::pi_v<float> / 180.0f;
    const double cosine = std::cos(radians), sine = std::sin(radians);
    turn = {cosine * state.scaleX, -sine * state.scaleY, sine * state.scaleX, cosine * state.scaleY};
}

void updateColour() {
    const auto alpha = uint32_t(state.alpha * 255.0f + 0.5f);
    packedColour = uint32_t(state.red) | uint32_t(state.green) << 8 | uint32_t(state.blue) << 16 | alpha << 24;
}

uint32_t vertexColour() { return packedColour; }

// The local coordinates of a shape drawn at (x, y), turned and moved to the screen.
struct Placement {
    Point anchor;

    Point at(double localX, double localY) const {
        const Point turned = turn.apply(localX, localY);
        return {anchor.x + turned.x, anchor.y + turned.y};
    }
};

Placement placeAt(float x, float y) { return {{double(x) + state.originX, double(y) + state.originY}}; }

Vertex vertex(Point point, uint32_t colour, float u = 0.0f, float v = 0.0f) {
    return {float(point.x), float(point.y), u, v, colour};
}

BatchKey key(Primitive primitive, unsigned texture = 0) {
    return {primitive, texture, state.blend, primitive == Primitive::Lines ? state.lineWidth : 1.0f};
}

struct TextureArea {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// Corners in order top-left, top-right, bottom-right, bottom-left, as two triangles.
void addQuad(unsigned texture, const Point (&corners)[4], const TextureArea& area = {}) {
    static constexpr uint32_t triangles[6] = {0, 1, 2, 0, 2, 3};
    Vertex* out = Renderer::instance().append(key(Primitive::Triangles, texture), 4, triangles, 6);
    if (!out) return;
    const uint32_t colour = vertexColour();
    out[0] = vertex(corners[0], colour, area.left, area.top);
    out[1] = vertex(corners[1], colour, area.right, area.top);
    out[2] = vertex(corners[2], colour, area.right, area.bottom);
    out[3] = vertex(corners[3], colour, area.left, area.bottom);
}

void addLine(Point from, Point to) {
    static constexpr uint32_t ends[2] = {0, 1};
    Vertex* out = Renderer::instance().append(key(Primitive::Lines), 2, ends, 2);
    if (!out) return;
    const uint32_t colour = vertexColour();
    out[0] = vertex(from, colour);
    out[1] = vertex(to, colour);
}

// With the polygon mode set to lines a filled shape shows only its outline, as the
// game's own direct GL state asks; drawing the rim as lines keeps inner edges away.
void addOutline(const std::vector<Point>& rim) {
    if (state.lineWidth <= 0.0f) return;
    for (size_t i = 0; i < rim.size(); ++i) {
        const Point from = rim[i], to = rim[(i + 1) % rim.size()];
        addLine({from.x + 0.5, from.y + 0.5}, {to.x + 0.5, to.y + 0.5});
    }
}

// Vertex 0 is the centre, 1 onwards the rim.
void addFan(Point centre, const std::vector<Point>& rim) {
    const auto count = uint32_t(rim.size());
    std::vector<uint32_t> triangles;
    for (uint32_t i = 0; i < count; ++i) triangles.insert(triangles.end(), {0, 1 + i, 1 + (i + 1) % count});
    Vertex* out = Renderer::instance().append(key(Primitive::Triangles), int(count + 1), triangles.data(),
                                              int(triangles.size()));
    if (!out) return;
    const uint32_t colour = vertexColour();
    *out++ = vertex(centre, colour);
    for (const Point& point : rim) *out++ = vertex(point, colour);
}

// Enough segments that the rim looks round at its drawn size.
int ovalSegments(double width, double height) {
    const double scale = std::max(std::abs(state.scaleX), std::abs(state.scaleY));
    const double perimeter = std::numbers::pi * (std::abs(width) + std::abs(height)) / 2.0 * scale;
    return std::clamp(int(perimeter / 4.0), 12, 180);
}

void drawGlyphs(const ImageFont& font, const std::string& text, float x, float y) {
    const unsigned texture = textureOf(font.atlas()).id();
    const double atlasWidth = font.atlas().width(), atlasHeight = font.atlas().height();
    const Placement placement = placeAt(x, y);
    double penX = -double(state.handleX);
    const double top = -double(state.handleY);
    for (const char character : text) {
        const Glyph& glyph = font.glyph(static_cast<unsigned char>(character));
        if (glyph.width > 0) {
            const double left = penX + glyph.offsetX, right = left + glyph.width;
            const double upper = top + glyph.offsetY, lower = upper + glyph.height;
            const Point corners[4] = {placement.at(left, upper), placement.at(right, upper), placement.at(right, lower),
                                      placement.at(left, lower)};
            addQuad(texture, corners,
                    {float(glyph.atlasX / atlasWidth), float(glyph.atlasY / atlasHeight),
                     float((glyph.atlasX + glyph.width) / atlasWidth), float((glyph.atlasY + glyph.height) / atlasHeight)});
        }
        penX += glyph.advance;
    }
}

}  // namespace

void SetColor(int red, int green, int blue) {
    state.red = std::clamp(red, 0, 255);
    state.green = std::clamp(green, 0, 255);
    state.blue = std::clamp(blue, 0, 255);
    updateColour();
}

void SetAlpha(float alpha) {
    state.alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
    updateColour();
}

void SetBlend(BlendMode mode) { state.blend = mode; }

void SetRotation(float degrees) {
    if (degrees == state.rotation) return;
    state.rotation = degrees;
    updateTurn();
}

void SetScale(float x, float y) {
    state.scaleX = x;
    state.scaleY = y;
    updateTurn();
}

void SetOrigin(float x, float y) {
    state.originX = x;
    state.originY = y;
}

void SetHandle(float x, float y) {
    state.handleX = x;
    state.handleY = y;
}

void SetLineWidth(float width) { state.lineWidth = width; }

void SetImageFont(const std::shared_ptr<ImageFont>& font) { selectedFont = font; }

const ImageFont& currentFont() { return selectedFont ? *selectedFont : *builtInFont(); }

const DrawState& drawState() { return state; }

void resetDrawState() {
    state = DrawState{};
    selectedFont = nullptr;
    updateTurn();
    updateColour();
}

// A point ignores rotation and scale: it is one pixel at its position.
void Plot(float x, float y) {
    static constexpr uint32_t only[1] = {0};
    Vertex* out = Renderer::instance().append(key(Primitive::Points), 1, only, 1);
    if (!out) return;
    const Point anchor = placeAt(x, y).anchor;
    *out = vertex({anchor.x + 0.5, anchor.y + 0.5}, vertexColour());
}

void DrawRect(float x, float y, float width, float height) {
    const Placement placement = placeAt(x, y);
    const double left = -double(state.handleX), top = -double(state.handleY);
    const double right = left + width, bottom = top + height;
    const Point corners[4] = {placement.at(left, top), placement.at(right, top), placement.at(right, bottom),
                              placement.at(left, bottom)};
    if (polygonOutline) {
        addOutline({corners[0], corners[1], corners[2], corners[3]});
    } else {
        addQuad(0, corners);
    }
}

// The line covers both end points: the far end is stretched by one pixel along its
// main axis, since GL leaves the last pixel of a line out.
void DrawLine(float x1, float y1, float x2, float y2) {
    if (!(state.lineWidth > 0.0f)) return;
    const Point start = placeAt(x1, y1).anchor;
    const Point reach = turn.apply(double(x2) - x1, double(y2) - y1);
    const double major = std::max(std::abs(reach.x), std::abs(reach.y));
    const Point extra = major > 0.0 ? Point{reach.x / major, reach.y / major} : Point{1.0, 0.0};
    addLine({start.x + 0.5, start.y + 0.5}, {start.x + reach.x + extra.x + 0.5, start.y + reach.y + extra.y + 0.5});
}

void DrawOval(float x, float y, float width, float height) {
    const Placement placement = placeAt(x, y);
    const double radiusX = width / 2.0, radiusY = height / 2.0;
    const double centreX = radiusX - state.handleX, centreY = radiusY - state.handleY;
    const int segments = ovalSegments(width, height);
    std::vector<Point> rim(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / segments;
        rim[size_t(i)] = placement.at(centreX + radiusX * std::cos(angle), centreY + radiusY * std::sin(angle));
    }
    if (polygonOutline) {
        addOutline(rim);
    } else {
        addFan(placement.at(centreX, centreY), rim);
    }
}

// Images have a single frame; any other frame index draws nothing.
void DrawImage(const Image& image, float x, float y, int frame) {
    if (frame != 0 || image.width() <= 0 || image.height() <= 0 || !Renderer::instance().active()) return;
    const Placement placement = placeAt(x, y);
    const double left = -double(image.handleX), top = -double(image.handleY);
    const double right = left + image.width(), bottom = top + image.height();
    const Point corners[4] = {placement.at(left, top), placement.at(right, top), placement.at(right, bottom),
                              placement.at(left, bottom)};
    addQuad(textureOf(image).id(), corners, {0.0f, 0.0f, 1.0f, 1.0f});
}

// Tiles are laid unturned and unscaled over the whole display, one of them with its
// handle at (x, y) plus the origin.
void TileImage(const Image& image, float x, float y) {
    const int width = image.width(), height = image.height();
    if (width <= 0 || height <= 0 || !Renderer::instance().active()) return;
    const unsigned texture = textureOf(image).id();
    const double gridX = double(x) + state.originX - image.handleX;
    const double gridY = double(y) + state.originY - image.handleY;
    const double firstX = gridX - std::ceil(gridX / width) * width;
    const double firstY = gridY - std::ceil(gridY / height) * height;
    for (double top = firstY; top < displayHeight(); top += height)
        for (double left = firstX; left < displayWidth(); left += width) {
            const Point corners[4] = {{left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}};
            addQuad(texture, corners, {0.0f, 0.0f, 1.0f, 1.0f});
        }
}

void DrawText(const std::string& text, float x, float y) {
    if (!Renderer::instance().active()) return;
    drawGlyphs(currentFont(), text, x, y);
}

int TextWidth(const std::string& text) { return currentFont().textWidth(text); }

int TextHeight(const std::string&) { return currentFont().lineHeight(); }

void setLineSmoothing(bool enabled) {
    if (!Renderer::instance().active()) return;
    Renderer::instance().flush();
    if (enabled) {
        glEnable(GL_LINE_SMOOTH);
        glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    } else {
        glDisable(GL_LINE_SMOOTH);
    }
}

// Every batch sets its own blending again, so this can only ever matter to GL calls
// of the game's own; it is kept for them.
void setGlBlending(bool enabled) {
    if (!Renderer::instance().active()) return;
    Renderer::instance().flush();
    if (enabled) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

// A direct line width stays in force for the lines that follow, as it would under
// plain GL; the batches then set it again with every line batch.
void setGlLineWidth(float width) {
    Renderer::instance().flush();
    state.lineWidth = width;
}

void setPolygonOutline(bool outline) {
    Renderer::instance().flush();
    polygonOutline = outline;
    if (Renderer::instance().active()) glPolygonMode(GL_FRONT_AND_BACK, outline ? GL_LINE : GL_FILL);
}

long drawCallCount() { return Renderer::instance().drawCalls(); }
