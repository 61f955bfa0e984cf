#pragma once

#include <cstdint>
#include <vector>

#include "platform/draw.h"
#include "platform/image.h"

// The batched renderer behind the drawing functions. Consecutive draws that share
// primitive, texture, blend mode (and, for lines, width) become one draw call; the
// GL state a batch needs is set again for every batch, so direct GL calls in between
// cannot leave it out of step.

struct Vertex {
    float x, y;
    float u, v;
    uint32_t colour;  // R, G, B, A bytes in memory
};

enum class Primitive { Triangles, Lines, Points };

struct BatchKey {
    Primitive primitive = Primitive::Triangles;
    unsigned texture = 0;  // 0: untextured
    BlendMode blend = BlendMode::Mask;
    float lineWidth = 1.0f;

    bool operator==(const BatchKey&) const = default;
};

class Renderer {
public:
    static Renderer& instance();

    // The display opened: a viewport of pixels showing width x height drawing units;
    // projection, fixed state and counters start afresh.
    void begin(int pixelsWide, int pixelsHigh, int width, int height);
    // The display closes: pending draws are dropped.
    void end();
    bool active() const { return active_; }

    // Room for `vertexCount` more vertices in the batch of `key`, drawn as the given
    // indices (counted from the first of them). The pointer is valid until the next
    // call. Null while no display is open.
    Vertex* append(const BatchKey& key, int vertexCount, const uint32_t* indices, int indexCount);
    void flush();
    long drawCalls() const { return drawCalls_; }

private:
    Renderer() = default;
    void applyState() const;

    bool active_ = false;
    BatchKey key_;
    // Both grow to the largest batch and stay; only the first counts are live, so
    // appending never clears memory it is about to overwrite. Indexed drawing lets a
    // quad share its corners, which spares the driver a third of the vertex work.
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    size_t vertexCount_ = 0;
    size_t indexCount_ = 0;
    long drawCalls_ = 0;
};

// Test hook: the back buffer's pixels (rows top to bottom) after the pending draws.
Pixmap readDisplayPixels(int x, int y, int width, int height);
