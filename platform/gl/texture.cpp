/*
 * Creates and fills GL texture objects. newTexture makes a name, binds it and sets filtering, edge
 * clamping and the highest mip level from the flags, leaving it bound so the constructor's uploads
 * that follow go into it. Each texture records the context generation it was made in. It is stale
 * once retired or once that generation has passed, and its destructor passes name and generation
 * to releaseTextureName.
 */
#include "platform/gl/texture.h"

#include <GL/gl.h>

#include "platform/gl/gl_context.h"

namespace {

unsigned newTexture(int flags, int levels) {
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    const bool filtered = (flags & imageFilterFlag) != 0;
    const bool mipmapped = (flags & imageMipmapFlag) != 0;
    const GLint magnify = filtered ? GL_LINEAR : GL_NEAREST;
    // Mip-mapped and filtered gives trilinear minification, mip-mapped alone gives nearest on the
    // nearest level, and otherwise minification matches magnification.
    const GLint minify = mipmapped ? (filtered ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : magnify;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Six levels set the highest level to 5; zero leaves GL's default.
    if (levels > 0) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return id;
}

}  // namespace

GlTexture::GlTexture(const Pixmap& pixels, int flags)
    : id_(newTexture(flags, 0)), generation_(glContextGeneration()), width_(pixels.width), height_(pixels.height) {
    // GL makes the mip levels from the level 0 upload that follows.
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, (flags & imageMipmapFlag) != 0 ? GL_TRUE : GL_FALSE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.pixels.data());
}

GlTexture::GlTexture(int width, int height, int flags, int levels)
    : id_(newTexture(flags, levels)), generation_(glContextGeneration()), width_(width), height_(height) {
    // Each level halves both sizes by shift, so 512 with 6 levels allocates 512 down to 16,
    // storage only, with no pixel data.
    for (int level = 0; level < levels; ++level)
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width >> level, height >> level, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
}

GlTexture::~GlTexture() { releaseTextureName(id_, generation_); }

bool GlTexture::stale() const { return retired_ || generation_ != glContextGeneration(); }

// It binds its own name first, because another texture may be bound.
void GlTexture::upload(int level, int x, int y, const Pixmap& pixels) const {
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, level, x, y, pixels.width, pixels.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.pixels.data());
}
