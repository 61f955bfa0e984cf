/*
 * Gathers the vertices and indices of drawing calls into one growing batch and sends it to GL when
 * the batch key changes, the batch would pass its vertex cap, or a call that touches GL state
 * flushes first. append picks the effective key, flushes on a change, rebases the caller's indices
 * and returns room for the caller to fill. Before every draw, flush sets blending, texture units
 * and client array pointers again from the current key, then deletes released textures. begin and
 * end bracket an open display, and append returns null outside them.
 */
#include "platform/gl/renderer.h"

#include <GL/gl.h>

#include <algorithm>

#include "platform/gl/gl_context.h"
#include "platform/gl/texture_atlas.h"

namespace {

// Big batches are split so a frame never holds an unbounded buffer.
constexpr size_t maxBatchVertices = 4 * 65536;

// Returns where `needed` more elements go after the `live` ones, growing to double the size or to
// exactly what is needed if that is more: size 100, live 90, needed 30 resizes to 200. A resize
// may move the data.
template <typename T>
T* grownTo(std::vector<T>& buffer, size_t live, size_t needed) {
    if (live + needed > buffer.size()) buffer.resize(std::max(2 * buffer.size(), live + needed));
    return buffer.data() + live;
}

void switchCapability(GLenum capability, bool enabled) {
    if (enabled) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

// Every primitive other than Lines is drawn as triangles.
GLenum glPrimitive(Primitive primitive) { return primitive == Primitive::Lines ? GL_LINES : GL_TRIANGLES; }

// Mask and Solid return early with blending off, and Mask drops fragments whose alpha is below one
// half. The other modes set their function and reach the shared tail, which turns blending on and
// the alpha test off.
void applyBlend(Blending blending) {
    switch (blending) {
        case Blending::Mask:
            glDisable(GL_BLEND);
            glEnable(GL_ALPHA_TEST);
            glAlphaFunc(GL_GEQUAL, 0.5f);
            return;
        case Blending::Solid:
            glDisable(GL_BLEND);
            glDisable(GL_ALPHA_TEST);
            return;
        case Blending::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        case Blending::Alpha: glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
        case Blending::Light: glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
        case Blending::Shade: glBlendFunc(GL_DST_COLOR, GL_ZERO); break;
    }
    glEnable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
}

// Any target other than GL_COMBINE_RGB sets the alpha combiner of the active unit.
void combineProduct(GLenum target, GLenum first, GLenum firstOperand, GLenum second, GLenum secondOperand) {
    glTexEnvi(GL_TEXTURE_ENV, target == GL_COMBINE_RGB ? GL_SOURCE0_RGB : GL_SOURCE0_ALPHA, GLint(first));
    glTexEnvi(GL_TEXTURE_ENV, target == GL_COMBINE_RGB ? GL_OPERAND0_RGB : GL_OPERAND0_ALPHA, GLint(firstOperand));
    glTexEnvi(GL_TEXTURE_ENV, target == GL_COMBINE_RGB ? GL_SOURCE1_RGB : GL_SOURCE1_ALPHA, GLint(second));
    glTexEnvi(GL_TEXTURE_ENV, target == GL_COMBINE_RGB ? GL_OPERAND1_RGB : GL_OPERAND1_ALPHA, GLint(secondOperand));
    glTexEnvi(GL_TEXTURE_ENV, target, GL_MODULATE);
}

// Premultiplied: the first unit gives (texel colour · texel alpha, texel alpha), the
// second multiplies that by the vertex colour. The second unit samples nothing it
// uses, but must have a texture bound to take part. Otherwise one unit modulates the
// texel by the vertex colour.
void applyTextureStages(Blending blending, unsigned texture) {
    // Without a texture, the premultiplied path is skipped and both units end up disabled.
    const bool premultiplied = blending == Blending::Premultiplied && texture != 0;
    glActiveTexture(GL_TEXTURE1);
    if (premultiplied) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        combineProduct(GL_COMBINE_RGB, GL_PREVIOUS, GL_SRC_COLOR, GL_PRIMARY_COLOR, GL_SRC_COLOR);
        combineProduct(GL_COMBINE_ALPHA, GL_PREVIOUS, GL_SRC_ALPHA, GL_PRIMARY_COLOR, GL_SRC_ALPHA);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    // Unit 0 is set last, so it is the active unit when the function returns.
    glActiveTexture(GL_TEXTURE0);
    if (texture == 0) {
        glDisable(GL_TEXTURE_2D);
        return;
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (!premultiplied) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        return;
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    // RGB becomes texel colour times texel alpha, and the next three calls make alpha the texel
    // alpha alone.
    combineProduct(GL_COMBINE_RGB, GL_TEXTURE, GL_SRC_COLOR, GL_TEXTURE, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
}

}  // namespace

Renderer& Renderer::instance() {
    // Never destroyed: images held by globals may still release textures at exit.
    static Renderer* renderer = new Renderer;
    return *renderer;
}

// glOrtho puts top at 0 and bottom at height, so y grows downward in drawing units: 800 x 600
// units on a 1600 x 1200 viewport makes one unit two pixels. Resetting the counts drops any
// pending batch without drawing it.
void Renderer::begin(int pixelsWide, int pixelsHigh, int width, int height) {
    active_ = true;
    width_ = width;
    height_ = height;
    vertexCount_ = indexCount_ = 0;
    drawCalls_ = 0;
    glViewport(0, 0, pixelsWide, pixelsHigh);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
}

// key_ is kept, but with no indices pending the next untextured triangles take the first page's
// white block.
void Renderer::end() {
    vertexCount_ = indexCount_ = 0;
    active_ = false;
    deleteReleasedTextures();
}

// Untextured triangles take the white block of the batch they follow, else of the
// atlas's first page.
BatchKey Renderer::withTexture(BatchKey key) const {
    if (key.primitive != Primitive::Triangles || key.texture != 0) return key;
    // The batch's texture is reused only while that batch holds a white block and still has
    // indices pending, so after a flush it falls back to the atlas page.
    key.texture = key_.whiteTexel && indexCount_ > 0 ? key_.texture : TextureAtlas::instance().whitePage();
    key.whiteTexel = true;
    return key;
}

Vertex* Renderer::append(const BatchKey& wanted, int vertexCount, const uint32_t* indices, int indexCount) {
    if (!active_) return nullptr;
    const BatchKey key = withTexture(wanted);
    // The old batch is drawn before key_ changes, so it keeps its own state. With 262000 vertices
    // pending, 200 more pass the cap of 262144 and force a flush; one append larger than the cap
    // still goes into an empty batch.
    if (!(key == key_) || vertexCount_ + size_t(vertexCount) > maxBatchVertices) {
        flush();
        key_ = key;
    }
    uint32_t* indexRoom = grownTo(indices_, indexCount_, size_t(indexCount));
    // The caller counts indices from 0 for its own vertices, so adding the batch's vertex count
    // makes them point into the shared buffer.
    for (int i = 0; i < indexCount; ++i) indexRoom[i] = uint32_t(vertexCount_) + indices[i];
    indexCount_ += size_t(indexCount);
    // Vertices are grown after the indices, so the returned pointer comes from the last resize of
    // its buffer.
    Vertex* room = grownTo(vertices_, vertexCount_, size_t(vertexCount));
    vertexCount_ += size_t(vertexCount);
    return room;
}

// Array pointers are taken from vertices_ for every batch, because a resize since the last one may
// have moved the buffer.
void Renderer::applyState() const {
    applyBlend(key_.blending);
    applyTextureStages(key_.blending, key_.texture);
    if (key_.texture != 0) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &vertices_[0].u);
    } else {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    if (key_.primitive == Primitive::Lines) glLineWidth(key_.lineWidth);
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &vertices_[0].x);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), &vertices_[0].colour);
}

// An empty batch draws nothing but still deletes released textures. drawCalls_ counts even when a
// substitute draw call is set.
void Renderer::flush() {
    if (indexCount_ > 0) {
        applyState();
        drawCall_(key_.primitive, indices_.data(), indexCount_);
        ++drawCalls_;
        vertexCount_ = indexCount_ = 0;
    }
    deleteReleasedTextures();
}

void Renderer::drawToDriver(Primitive primitive, const uint32_t* indices, size_t count) {
    glDrawElements(glPrimitive(primitive), GLsizei(count), GL_UNSIGNED_INT, indices);
}

void Renderer::finish() {
    flush();
    glFinish();
}

void Renderer::setLineSmoothing(bool enabled) {
    flush();
    // The hint is set only when smoothing is switched on.
    if (enabled) glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    switchCapability(GL_LINE_SMOOTH, enabled);
}

void Renderer::clear() {
    flush();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// GL counts rows from the bottom.
Pixmap Renderer::readPixels(int x, int y, int width, int height) {
    flush();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<uint32_t> bottomUp(size_t(width) * height);
    // RGBA rows are four bytes per pixel, so an alignment of 4 adds no row padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    // The y is turned from the top into rows from the bottom of the viewport, in pixels: with a
    // viewport 600 high, y 10 and height 100 start the read at row 490.
    glReadPixels(x, viewport[3] - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    Pixmap pixmap{width, height, std::vector<uint32_t>(bottomUp.size())};
    // Row 0 of the read, the lowest, becomes the last row of the pixmap.
    for (int row = 0; row < height; ++row)
        std::copy_n(bottomUp.begin() + ptrdiff_t(row) * width, width,
                    pixmap.pixels.begin() + ptrdiff_t(height - 1 - row) * width);
    return pixmap;
}
