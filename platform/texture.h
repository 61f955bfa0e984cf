#pragma once

#include "platform/image.h"

// An image's copy in the display's GL context. It is made on first draw and deleted
// with its image; a copy made in an earlier context is stale and made again.
class Texture {
public:
    Texture(const Pixmap& pixmap, int flags);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    unsigned id() const { return id_; }
    bool stale() const;

private:
    unsigned id_ = 0;
    unsigned generation_ = 0;
};

// The image's texture in the current context, uploading its pixels when needed.
// Only while the display is open.
const Texture& textureOf(const Image& image);
