#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pixmap.h"

// The batched renderer behind the drawing functions. Consecutive draws that share
// primitive, texture, blending (and, for lines, width) become one draw call; the GL
// state a batch needs is set again for every batch, so direct GL calls in between
// cannot leave it out of step.
//
// Alpha and light blending share one blend function, GL_ONE and one minus source
// alpha, with colour premultiplied by alpha: a vertex carries (r·a, g·a, b·a, a) for
// alpha blending and (r·a, g·a, b·a, 0) for light, and the texture stage multiplies
// the filtered texel by its own alpha. Filtering still works on straight colours, so a
// sprite's soft edge comes out as it did with a blend function per mode.

struct Vertex {
    float x, y;
    float u, v;
    uint32_t colour;  // R, G, B, A bytes in memory
};

enum class Primitive { Triangles, Lines };

// How a batch combines with the display: premultiplied (alpha and light blending
// alike, see above), or one of the blend modes with straight colours.
enum class Blending { Premultiplied, Mask, Solid, Alpha, Light, Shade };

// What the draws of one batch share. Draws in a row with equal keys go to GL as one
// draw call; a draw with another key first sends the batch before it.
struct BatchKey {
    Primitive primitive = Primitive::Triangles;
    // 0: untextured. Untextured triangles are drawn from a page's white block, that of
    // the batch they join if it has one.
    unsigned texture = 0;
    Blending blending = Blending::Mask;
    float lineWidth = 1.0f;
    bool whiteTexel = false;  // the texture holds the white block

    bool operator==(const BatchKey&) const = default;
};

// The one renderer of the run, in the display's GL context. It gathers the vertices of
// the drawing functions into the current batch and sends the batch when the key
// changes, the batch grows too large, or a caller flushes: before a flip, and before
// each of its own calls below that sets GL state, clears or reads pixels back.
class Renderer {
public:
    // How a batch's draw call reaches the driver. Benchmarks put their own in its
    // place, to leave the driver's work out of a figure or to time `drawToDriver`;
    // the call is counted either way.
    using DrawCall = void (*)(Primitive primitive, const uint32_t* indices, size_t count);

    static Renderer& instance();

    // The display opened: a viewport of pixels showing width x height drawing units;
    // projection, fixed state and counters start afresh.
    void begin(int pixelsWide, int pixelsHigh, int width, int height);
    // The display closes: pending draws are dropped, and the textures let go are
    // deleted while the context is still current.
    void end();
    bool active() const { return active_; }
    // The display's size in drawing units while active.
    int width() const { return width_; }
    int height() const { return height_; }

    // Room for `vertexCount` more vertices in the batch of `key`, drawn as the given
    // indices (counted from the first of them). The pointer is valid until the next
    // call. Null while no display is open.
    Vertex* append(const BatchKey& key, int vertexCount, const uint32_t* indices, int indexCount);
    // Sends the batch, then deletes the textures released meanwhile, which it may
    // have drawn from.
    void flush();
    long drawCalls() const { return drawCalls_; }
    void setDrawCall(DrawCall call) { drawCall_ = call; }
    static void drawToDriver(Primitive primitive, const uint32_t* indices, size_t count);
    // Sends the batch and waits until the driver has drawn all it was sent.
    void finish();

    // The game's direct GL state: GL's own smooth lines (the rims of outlined shapes).
    // Like any direct call it sends the pending batch. Blending has no such call: every
    // batch sets its own.
    void setLineSmoothing(bool enabled);

    // Clears the back buffer to black.
    void clear();
    // The back buffer's pixels (rows top to bottom), x and y from its top-left corner.
    Pixmap readPixels(int x, int y, int width, int height);

private:
    Renderer() = default;
    BatchKey withTexture(BatchKey key) const;
    void applyState() const;

    bool active_ = false;
    int width_ = 0, height_ = 0;
    BatchKey key_;
    // Both grow to the largest batch and stay; only the first counts are live, so
    // appending never clears memory it is about to overwrite. Indexed drawing lets a
    // quad share its corners, which spares the driver a third of the vertex work.
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    size_t vertexCount_ = 0;
    size_t indexCount_ = 0;
    long drawCalls_ = 0;
    DrawCall drawCall_ = drawToDriver;
};
