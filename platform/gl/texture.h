#pragma once

#include <memory>

#include "platform/pixmap.h"

// One GL texture object in the display's context: an atlas page that many images
// share, or the own texture of an image too large for a page. It is deleted when the
// last image placed in it goes; one made in an earlier context is stale, and so is a
// page that a larger one has replaced.
class GlTexture {
public:
    // An image's own texture, its mip levels (if the flags ask for them) made by GL.
    GlTexture(const Pixmap& pixels, int flags);
    // An empty page with `levels` mip levels (1: none), its filtering after the flags.
    GlTexture(int width, int height, int flags, int levels);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    unsigned id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool stale() const;
    // Its images are placed again, elsewhere, as they are next drawn.
    void retire() { retired_ = true; }
    void upload(int level, int x, int y, const Pixmap& pixels) const;

private:
    unsigned id_ = 0;
    unsigned generation_;
    int width_, height_;
    bool retired_ = false;
};

// Where an image lies in its texture, in texture coordinates.
struct TextureArea {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// An image's copy in the display's GL context. It is made on first draw and released
// with its image; a copy made in an earlier context is stale and made again.
class Texture {
public:
    Texture(std::shared_ptr<const GlTexture> texture, const TextureArea& area, bool holdsWhiteTexel)
        : texture_(std::move(texture)), area_(area), holdsWhiteTexel_(holdsWhiteTexel) {}

    unsigned id() const { return texture_->id(); }
    const TextureArea& area() const { return area_; }
    bool stale() const { return texture_->stale(); }
    // Atlas pages keep a white block, so untextured shapes can join their batches.
    bool holdsWhiteTexel() const { return holdsWhiteTexel_; }

private:
    std::shared_ptr<const GlTexture> texture_;
    TextureArea area_;
    bool holdsWhiteTexel_;
};
