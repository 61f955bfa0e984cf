/*
 * Creates an image's GL texture on first need and makes it again when the GL context has changed.
 * The constructor records the current context generation, sets filtering and edge clamping from
 * the image flags, and uploads the pixmap as RGBA8. The destructor hands the name back together
 * with that generation. textureOf replaces the image's texture when it has none or when its
 * recorded generation no longer matches.
 */
#include "platform/texture.h"

#include <GL/gl.h>

#include "platform/gl_context.h"

Texture::Texture(const Pixmap& pixmap, int flags) : generation_(glContextGeneration()) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    const bool filtered = (flags & imageFilterFlag) != 0;
    const bool mipmapped = (flags & imageMipmapFlag) != 0;
    const GLint magnify = filtered ? GL_LINEAR : GL_NEAREST;
    // A mipmapped image is minified through its levels, blending between them when filtered and
    // taking the nearest otherwise; without mipmaps, minifying matches magnifying.
    const GLint minify = mipmapped ? (filtered ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : magnify;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, mipmapped ? GL_TRUE : GL_FALSE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixmap.width, pixmap.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixmap.pixels.data());
}

Texture::~Texture() { releaseTextureName(id_, generation_); }

bool Texture::stale() const { return generation_ != glContextGeneration(); }

const Texture& textureOf(const Image& image) {
    if (!image.texture() || image.texture()->stale())
        image.setTexture(std::make_unique<Texture>(image.pixmap(), image.flags()));
    return *image.texture();
}
