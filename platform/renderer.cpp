/*
 * Batches indexed 2D geometry for fixed-function OpenGL. begin sets a y-down orthographic
 * projection and the client arrays. Each append adds vertices and rebased indices to the current
 * batch, which is drawn with one glDrawElements when its key changes, it would pass the vertex
 * cap, or someone calls flush. readDisplayPixels flushes before reading the back buffer, so that
 * pending geometry is included.
 */
#include "platform/renderer.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

// Big batches are split so a frame never holds an unbounded buffer.
constexpr size_t maxBatchVertices = 4 * 65536;

template <typename T>
T* grownTo(std::vector<T>& buffer, size_t live, size_t needed) {
    // Doubling keeps appends amortised constant; the returned pointer is valid only until the next
    // growth, so a caller fills its vertices before appending again.
    if (live + needed > buffer.size()) buffer.resize(std::max(2 * buffer.size(), live + needed));
    return buffer.data() + live;
}

GLenum glPrimitive(Primitive primitive) {
    switch (primitive) {
        case Primitive::Lines: return GL_LINES;
        case Primitive::Points: return GL_POINTS;
        case Primitive::Triangles: break;
    }
    // Triangles is also the fallback for any other value.
    return GL_TRIANGLES;
}

void applyBlend(BlendMode blend) {
    switch (blend) {
        // Mask draws opaque texels and drops those with alpha below 0.5, without blending.
        case BlendMode::Mask:
            glDisable(GL_BLEND);
            glEnable(GL_ALPHA_TEST);
            glAlphaFunc(GL_GEQUAL, 0.5f);
            return;
        case BlendMode::Solid:
            glDisable(GL_BLEND);
            glDisable(GL_ALPHA_TEST);
            return;
        case BlendMode::Alpha: glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Light: glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
        // Shade multiplies the destination by the source colour.
        case BlendMode::Shade: glBlendFunc(GL_DST_COLOR, GL_ZERO); break;
    }
    glEnable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
}

}  // namespace

Renderer& Renderer::instance() {
    // Never destroyed: images held by globals may still release textures at exit.
    static Renderer* renderer = new Renderer;
    return *renderer;
}

void Renderer::begin(int pixelsWide, int pixelsHigh, int width, int height) {
    active_ = true;
    vertexCount_ = indexCount_ = 0;
    drawCalls_ = 0;
    glViewport(0, 0, pixelsWide, pixelsHigh);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Top 0 and bottom height put the origin top-left with y growing down, in width × height
    // units, while the viewport is in device pixels.
    glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glPointSize(1.0f);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
}

void Renderer::end() {
    vertexCount_ = indexCount_ = 0;
    active_ = false;
}

Vertex* Renderer::append(const BatchKey& key, int vertexCount, const uint32_t* indices, int indexCount) {
    // Outside begin/end nothing is recorded and the caller gets null.
    if (!active_) return nullptr;
    // A single call above the cap still goes into one batch after the flush.
    if (!(key == key_) || vertexCount_ + size_t(vertexCount) > maxBatchVertices) {
        flush();
        key_ = key;
    }
    uint32_t* indexRoom = grownTo(indices_, indexCount_, size_t(indexCount));
    // Callers give indices local to their own vertices, so a second quad's 0 to 3 becomes 4 to 7
    // after a first quad of four vertices.
    for (int i = 0; i < indexCount; ++i) indexRoom[i] = uint32_t(vertexCount_) + indices[i];
    indexCount_ += size_t(indexCount);
    Vertex* room = grownTo(vertices_, vertexCount_, size_t(vertexCount));
    vertexCount_ += size_t(vertexCount);
    return room;
}

// The array pointers are set at each draw because growing vertices_ may have moved its data.
void Renderer::applyState() const {
    applyBlend(key_.blend);
    if (key_.texture != 0) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, key_.texture);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &vertices_[0].u);
    } else {
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    if (key_.primitive == Primitive::Lines) glLineWidth(key_.lineWidth);
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &vertices_[0].x);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), &vertices_[0].colour);
}

void Renderer::flush() {
    // An empty batch changes no GL state and counts no draw call.
    if (indexCount_ == 0) return;
    applyState();
    glDrawElements(glPrimitive(key_.primitive), GLsizei(indexCount_), GL_UNSIGNED_INT, indices_.data());
    ++drawCalls_;
    // Only the counts are reset; the buffers keep their capacity for the next batch.
    vertexCount_ = indexCount_ = 0;
}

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
    // GL counts rows from the bottom of the viewport, so the top-down y converts as viewport
    // height - y - height.
    glReadPixels(x, viewport[3] - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    pixmap.width = width;
    pixmap.height = height;
    pixmap.pixels.resize(bottomUp.size());
    // Row 0 read from GL is the bottom row, and it lands at height - 1 in the top-down pixmap.
    for (int row = 0; row < height; ++row)
        std::copy_n(bottomUp.begin() + ptrdiff_t(row) * width, width,
                    pixmap.pixels.begin() + ptrdiff_t(height - 1 - row) * width);
    return pixmap;
}
