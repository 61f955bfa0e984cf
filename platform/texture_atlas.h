#pragma once

#include <map>
#include <memory>

#include "platform/texture.h"

// Packs images into shared GL textures (pages), one set of pages for each kind of
// filtering, so that sprites of different images can go to GL in one draw call.
// Every image sits in a border of copies of its own edge pixels, aligned so that the
// mip levels a page keeps never blend an image with its neighbour; what GL would have
// done at a lone texture's clamped edge, the border does in the page. Every page also
// holds a white block at the same place, so untextured shapes batch with sprites.
class TextureAtlas {
public:
    static TextureAtlas& instance();

    // The pixels uploaded into a page for their flags, or into a texture of their own
    // when too large for a page.
    std::unique_ptr<Texture> place(const Pixmap& pixels, int flags);
    // A page to draw untextured shapes from when no page is in use.
    unsigned whitePage();

    static constexpr int pageSize = 2048;
    // Mip levels kept on a mip-mapped page: level 3 shows an image at an eighth of its
    // size, below which sprites are a few pixels across.
    static constexpr int mipLevels = 4;
    // Blocks start on multiples of 8 and carry 8 border pixels, so each of the kept
    // levels averages an image's pixels with its own border only.
    static constexpr int border = 1 << (mipLevels - 1);
    // Where the white block lies (its centre), the same on every page.
    static constexpr float whiteU = float(border) / pageSize;
    static constexpr float whiteV = whiteU;

private:
    struct Page {
        std::shared_ptr<GlTexture> texture;
        int penX = 0, penY = 0, shelfHeight = 0;
    };

    TextureAtlas() = default;
    Page& openPage(int flags);
    // The top-left corner of a free block of the given size on the page, if one is left.
    bool reserve(Page& page, int width, int height, int& x, int& y) const;

    std::map<int, Page> pages_;  // the page being filled, by filtering flags
};
