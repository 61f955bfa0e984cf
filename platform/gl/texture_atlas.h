#pragma once

#include <algorithm>
#include <map>
#include <memory>

#include "platform/gl/texture.h"

// Packs images into shared GL textures (pages), one set of pages for each kind of
// filtering, so that sprites of different images can go to GL in one draw call. Every
// image sits in a border of copies of its own edge pixels, aligned so that the mip
// levels a page keeps never blend an image with its neighbour; what GL would have done
// at a lone texture's clamped edge, the border does in the page. Every page also holds
// a white block at the same place, so untextured shapes batch with sprites.
//
// A kind's first page is small, so that the first frames of the program do not wait
// for the driver to clear a large one; when it fills, a page twice its size takes its
// place, up to pageSize, and the images on the old page move over as they are next
// drawn. Full-size pages that fill stay, and a new one opens beside them.
class TextureAtlas {
public:
    static TextureAtlas& instance();

    // The pixels uploaded into a page for their flags, or into a texture of their own
    // when too large for a page.
    std::unique_ptr<Texture> place(const Pixmap& pixels, int flags);
    // A page to draw untextured shapes from when no page is in use.
    unsigned whitePage();
    // No pages, as at the program's start: the images placed so far are placed again as
    // they are next drawn, on a new small page.
    void reset();

    static constexpr int firstPageSize = 512;
    static constexpr int pageSize = 2048;
    // Mip levels kept on a mip-mapped page: down to a 32nd of an image's size, where a
    // 64-pixel particle sprite is 2 pixels across, so that sprites shrunk that far show
    // the same averaged colours as a texture of their own would.
    static constexpr int mipLevels = 6;
    // Where the white block lies, the same on every page: inside the smallest white
    // block (two borders of 8) on the largest page, and further inside on smaller ones.
    static constexpr float whiteU = 8.0f / pageSize;
    static constexpr float whiteV = whiteU;

private:
    // How a page keeps its images: its filtering flags, its mip levels (1: none), and
    // the border around each image, 2 to the power of the deepest level (8 at least),
    // so that even that level holds a whole border texel around the image and no
    // neighbour's.
    struct Layout {
        int filtering;
        int levels;
        int border() const { return std::max(8, 1 << (levels - 1)); }
    };
    struct Page {
        std::shared_ptr<GlTexture> texture;
        int size = 0;
        int penX = 0, penY = 0, shelfHeight = 0;
    };

    TextureAtlas() = default;
    static Layout layoutOf(int flags);
    Page& openPage(const Layout& layout);
    Page& newPage(const Layout& layout, int size);
    // The page the block goes on, and its top-left corner there; grows the page or
    // opens a new one when the block does not fit.
    Page& pageWithRoom(const Layout& layout, int width, int height, int& x, int& y);
    // The top-left corner of a free block of the given size on the page, if one is left.
    static bool reserve(Page& page, int width, int height, int& x, int& y);

    std::map<int, Page> pages_;  // the page being filled, by filtering flags
};

// The texture of an image's pixels and flags in the current context: `copy`, placed
// again when there is none yet or it was made in an earlier context. Only while the
// display is open.
const Texture& textureOf(const Pixmap& pixels, int flags, std::unique_ptr<Texture>& copy);
