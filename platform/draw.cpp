#include "platform/draw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/gl/renderer.h"
#include "platform/gl/texture.h"
#include "platform/gl/texture_atlas.h"
#include "platform/image_font.h"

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
// Worked out from the state when a drawing needs them after it changed: sprites set
// colour, alpha, blending, rotation and scale before every draw.
Turn turn;
bool turnStale = false;
bool colourStale = false;
uint32_t straightColour = 0xFFFFFFFFu;       // the state's colour and alpha as vertex bytes
uint32_t premultipliedColour = 0xFFFFFFFFu;  // the same for premultiplied blending
ImageFontRef selectedFont;
bool polygonOutline = false;
bool lineSmoothing = false;

// Sprites set a rotation for every draw, so the single-precision sine (ample for
// pixel positions) keeps the per-sprite cost down.
void settleTurn() {
    if (!turnStale) return;
    turnStale = false;
    const float radians = state.rotation * std::numbers::pi_v<float> / 180.0f;
    const double cosine = std::cos(radians), sine = std::sin(radians);
    turn = {cosine * state.scaleX, -sine * state.scaleY, sine * state.scaleX, cosine * state.scaleY};
}

uint32_t packed(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
    return red | green << 8 | blue << 16 | alpha << 24;
}

// Light blending adds the premultiplied colour and leaves the display's share whole:
// alpha 0.
void settleColour() {
    if (!colourStale) return;
    colourStale = false;
    const auto alpha = uint32_t(state.alpha * 255.0f + 0.5f);
    straightColour = packed(uint32_t(state.red), uint32_t(state.green), uint32_t(state.blue), alpha);
    const auto times = [alpha](int channel) { return (uint32_t(channel) * alpha + 127) / 255; };
    premultipliedColour = packed(times(state.red), times(state.green), times(state.blue),
                                 state.blend == BlendMode::Light ? 0 : alpha);
}

// GL lines (the rims of outlined shapes) blend as their mode says, with straight
// colour: a smooth GL line's coverage lands in alpha only, which premultiplied colour
// would ignore. Everything else, lines drawn with DrawLine too, is triangles,
// premultiplied whatever the line state, so images, shapes, lines and text stay in
// one batch.
bool premultiplied(Primitive primitive) {
    return primitive == Primitive::Triangles && (state.blend == BlendMode::Alpha || state.blend == BlendMode::Light);
}

uint32_t vertexColour(Primitive primitive) {
    settleColour();
    return premultiplied(primitive) ? premultipliedColour : straightColour;
}

Blending blendingOf(Primitive primitive) {
    if (premultiplied(primitive)) return Blending::Premultiplied;
    switch (state.blend) {
        case BlendMode::Solid: return Blending::Solid;
        case BlendMode::Alpha: return Blending::Alpha;
        case BlendMode::Light: return Blending::Light;
        case BlendMode::Shade: return Blending::Shade;
        case BlendMode::Mask: break;
    }
    return Blending::Mask;
}

// The local coordinates of a shape drawn at (x, y), turned and moved to the screen.
struct Placement {
    Point anchor;
    Turn turn;

    Point at(double localX, double localY) const {
        const Point turned = turn.apply(localX, localY);
        return {anchor.x + turned.x, anchor.y + turned.y};
    }
};

const Turn& currentTurn() {
    settleTurn();
    return turn;
}

Placement placeAt(float x, float y) {
    return {{double(x) + state.originX, double(y) + state.originY}, currentTurn()};
}

Vertex vertex(Point point, uint32_t colour, float u = 0.0f, float v = 0.0f) {
    return {float(point.x), float(point.y), u, v, colour};
}

BatchKey key(Primitive primitive, const Texture* texture = nullptr) {
    return {primitive, texture ? texture->id() : 0, blendingOf(primitive),
            primitive == Primitive::Lines ? state.lineWidth : 1.0f, texture && texture->holdsWhiteTexel()};
}

constexpr TextureArea whiteTexel{TextureAtlas::whiteU, TextureAtlas::whiteV, TextureAtlas::whiteU,
                                 TextureAtlas::whiteV};

// Corners in order top-left, top-right, bottom-right, bottom-left, as two triangles.
// Without a texture the quad is drawn from a white texel.
void addQuad(const Texture* texture, const Point (&corners)[4], const TextureArea& area = whiteTexel) {
    static constexpr uint32_t triangles[6] = {0, 1, 2, 0, 2, 3};
    Vertex* out = Renderer::instance().append(key(Primitive::Triangles, texture), 4, triangles, 6);
    if (!out) return;
    const uint32_t colour = vertexColour(Primitive::Triangles);
    out[0] = vertex(corners[0], colour, area.left, area.top);
    out[1] = vertex(corners[1], colour, area.right, area.top);
    out[2] = vertex(corners[2], colour, area.right, area.bottom);
    out[3] = vertex(corners[3], colour, area.left, area.bottom);
}

void addLine(Point from, Point to) {
    static constexpr uint32_t ends[2] = {0, 1};
    Vertex* out = Renderer::instance().append(key(Primitive::Lines), 2, ends, 2);
    if (!out) return;
    const uint32_t colour = vertexColour(Primitive::Lines);
    out[0] = vertex(from, colour);
    out[1] = vertex(to, colour);
}

Point offsetBy(Point point, Point across, double units) {
    return {point.x + across.x * units, point.y + across.y * units};
}

// The colour where a line covers only part of a pixel: premultiplied colour scales as
// a whole, straight colour in alpha only (the blending then weighs it).
uint32_t covered(uint32_t colour, double coverage, bool premultipliedColour) {
    if (coverage >= 1.0) return colour;
    const auto share = uint32_t(coverage * 256.0);
    uint32_t result = 0;
    for (int shift = premultipliedColour ? 0 : 24; shift < 32; shift += 8)
        result |= ((colour >> shift & 0xFFu) * share >> 8) << shift;
    return premultipliedColour ? result : (colour & 0x00FFFFFFu) | result;
}

// A line's cross-section: where it lies across the line, in units of the band's
// `across`, and how much of a pixel centred there the line covers.
struct Section {
    double offset, coverage;
};

// A band along the line from `from` to `to` through its cross-sections, each two
// neighbours joined by two triangles; the colour runs between their coverages. Drawn
// from the white texel it joins the batch around it.
template <size_t count>
void addBand(Point from, Point to, Point across, const Section (&sections)[count]) {
    static_assert(count >= 2 && count <= 4);
    static constexpr uint32_t strips[18] = {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4, 4, 5, 7, 4, 7, 6};
    Vertex* out = Renderer::instance().append(key(Primitive::Triangles), int(2 * count), strips, int(6 * (count - 1)));
    if (!out) return;
    const uint32_t colour = vertexColour(Primitive::Triangles);
    const bool scalesWhole = premultiplied(Primitive::Triangles);
    for (const Section& section : sections) {
        const uint32_t shade = covered(colour, section.coverage, scalesWhole);
        *out++ = vertex(offsetBy(from, across, section.offset), shade, whiteTexel.left, whiteTexel.top);
        *out++ = vertex(offsetBy(to, across, section.offset), shade, whiteTexel.left, whiteTexel.top);
    }
}

// GL draws a line's pixel when the line leaves the diamond around its centre: an end
// inside its pixel's diamond counts as lying on that centre. The steps (`step`: one
// pixel along the main axis) that move the end there along the line, else 0.
double stepsToDiamondCentre(Point end, Point step) {
    const double centreX = std::floor(end.x) + 0.5, centreY = std::floor(end.y) + 0.5;
    if (std::abs(end.x - centreX) + std::abs(end.y - centreY) >= 0.5) return 0.0;
    return std::abs(step.x) >= std::abs(step.y) ? (centreX - end.x) * step.x : (centreY - end.y) * step.y;
}

Point movedAlong(Point point, Point step, double steps) { return {point.x + step.x * steps, point.y + step.y * steps}; }

// A line as GL rasterises an unsmoothed one, as a parallelogram: across its main axis
// the width (rounded to whole pixels, at least one) centred on the line; along it the
// pixels whose centres lie from the first end up to but not including the last, in
// whichever direction the line runs. Moving both ends back by a small part of a step
// settles a centre lying right on an end that way.
void addLineQuad(Point from, Point to, Point step) {
    constexpr double nudge = 1.0 / 64;  // well above the rasteriser's sub-pixel grid
    const double half = std::max(1.0, std::round(double(state.lineWidth))) / 2.0;
    const Point across = std::abs(step.x) >= std::abs(step.y) ? Point{0.0, 1.0} : Point{1.0, 0.0};
    from = movedAlong(from, step, stepsToDiamondCentre(from, step) - nudge);
    to = movedAlong(to, step, stepsToDiamondCentre(to, step) - nudge);
    addBand(from, to, across, {{-half, 1.0}, {half, 1.0}});
}

// A smooth line lights each pixel by how much of it the line's rectangle covers, as
// GL's smooth lines do: across the line the coverage is flat in the middle and falls
// to nothing over the pixel around each edge, and a line thinner than a pixel never
// covers one whole. The ends stop square at the end points. Being triangles, it stays
// in the batch around it whatever its width.
void addSmoothLine(Point from, Point to) {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    if (!(length > 0.0)) return;
    const Point across{(from.y - to.y) / length, (to.x - from.x) / length};
    const double width = state.lineWidth;
    const double flat = std::abs(width - 1.0) / 2.0, rim = (width + 1.0) / 2.0, peak = std::min(width, 1.0);
    addBand(from, to, across, {{-rim, 0.0}, {-flat, peak}, {flat, peak}, {rim, 0.0}});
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
    const uint32_t colour = vertexColour(Primitive::Triangles);
    *out++ = vertex(centre, colour, whiteTexel.left, whiteTexel.top);
    for (const Point& point : rim) *out++ = vertex(point, colour, whiteTexel.left, whiteTexel.top);
}

// Enough segments that the rim looks round at its drawn size.
int ovalSegments(double width, double height) {
    const double scale = std::max(std::abs(state.scaleX), std::abs(state.scaleY));
    const double perimeter = std::numbers::pi * (std::abs(width) + std::abs(height)) / 2.0 * scale;
    return std::clamp(int(perimeter / 4.0), 12, 180);
}

void drawGlyphs(const ImageFont& font, const std::string& text, float x, float y) {
    const Texture& texture = font.atlas().texture();
    const TextureArea& area = texture.area();
    // From the font's own atlas image to where that image lies in its texture.
    const double unitX = (area.right - area.left) / font.atlas().width();
    const double unitY = (area.bottom - area.top) / font.atlas().height();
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
            addQuad(&texture, corners,
                    {float(area.left + glyph.atlasX * unitX), float(area.top + glyph.atlasY * unitY),
                     float(area.left + (glyph.atlasX + glyph.width) * unitX),
                     float(area.top + (glyph.atlasY + glyph.height) * unitY)});
        }
        penX += glyph.advance;
    }
}

}  // namespace

void SetColor(int red, int green, int blue) {
    state.red = std::clamp(red, 0, 255);
    state.green = std::clamp(green, 0, 255);
    state.blue = std::clamp(blue, 0, 255);
    colourStale = true;
}

void SetAlpha(float alpha) {
    state.alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
    colourStale = true;
}

void SetBlend(BlendMode mode) {
    state.blend = mode;
    colourStale = true;
}

void SetRotation(float degrees) {
    if (degrees == state.rotation) return;
    state.rotation = degrees;
    turnStale = true;
}

void SetScale(float x, float y) {
    state.scaleX = x;
    state.scaleY = y;
    turnStale = true;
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
    turnStale = true;
    colourStale = true;
}

// A point ignores rotation and scale: it is one pixel at its position, the pixel a GL
// point there covers, drawn as a square of its own so it joins the batch around it.
// GL picks the pixel below and left of the point's centre in its upward window rows.
// Line smoothing leaves points alone, so the square stands whatever the line state.
void Plot(float x, float y) {
    const Point anchor = placeAt(x, y).anchor;
    const Point centre{anchor.x + 0.5, anchor.y + 0.5};
    const double left = std::floor(centre.x), top = std::ceil(centre.y) - 1;
    const Point corners[4] = {{left, top}, {left + 1, top}, {left + 1, top + 1}, {left, top + 1}};
    addQuad(nullptr, corners);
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
        addQuad(nullptr, corners);
    }
}

// The line covers both end points: the far end is stretched by one pixel along its
// main axis, since GL leaves the last pixel of a line out.
void DrawLine(float x1, float y1, float x2, float y2) {
    if (!(state.lineWidth > 0.0f)) return;
    const Point start = placeAt(x1, y1).anchor;
    const Point reach = currentTurn().apply(double(x2) - x1, double(y2) - y1);
    const double major = std::max(std::abs(reach.x), std::abs(reach.y));
    const Point extra = major > 0.0 ? Point{reach.x / major, reach.y / major} : Point{1.0, 0.0};
    const Point from{start.x + 0.5, start.y + 0.5};
    const Point to{start.x + reach.x + extra.x + 0.5, start.y + reach.y + extra.y + 0.5};
    if (lineSmoothing) {
        addSmoothLine(from, to);
    } else {
        addLineQuad(from, to, extra);
    }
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
    const Texture& texture = image.texture();
    addQuad(&texture, corners, texture.area());
}

// Tiles are laid unturned and unscaled over the whole display, one of them with its
// handle at (x, y) plus the origin.
void TileImage(const Image& image, float x, float y) {
    const int width = image.width(), height = image.height();
    if (width <= 0 || height <= 0 || !Renderer::instance().active()) return;
    const Texture& texture = image.texture();
    const double gridX = double(x) + state.originX - image.handleX;
    const double gridY = double(y) + state.originY - image.handleY;
    const double firstX = gridX - std::ceil(gridX / width) * width;
    const double firstY = gridY - std::ceil(gridY / height) * height;
    const Renderer& renderer = Renderer::instance();
    for (double top = firstY; top < renderer.height(); top += height)
        for (double left = firstX; left < renderer.width(); left += width) {
            const Point corners[4] = {{left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}};
            addQuad(&texture, corners, texture.area());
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
    Renderer::instance().setLineSmoothing(enabled);
    lineSmoothing = enabled;
}

bool lineSmoothingEnabled() { return lineSmoothing; }

// A direct line width stays in force for the lines that follow, as it would under
// plain GL; the batches then set it again with every line batch.
void setGlLineWidth(float width) {
    Renderer::instance().flush();
    state.lineWidth = width;
}

// Rectangles and ovals draw their rims as lines themselves while this is on, so GL's
// own polygon mode stays filled and images and text drawn meanwhile stay whole.
void setPolygonOutline(bool outline) {
    Renderer::instance().flush();
    polygonOutline = outline;
}

long drawCallCount() { return Renderer::instance().drawCalls(); }
