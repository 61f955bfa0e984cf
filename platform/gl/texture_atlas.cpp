#include "platform/gl/texture_atlas.h"

#include <algorithm>

namespace {

// Larger images keep a texture of their own rather than crowd a page.
constexpr int largestPacked = 512;

int roundedUp(int size, int step) { return (size + step - 1) / step * step; }

int filteringOf(int flags) { return flags & (imageFilterFlag | imageMipmapFlag); }

// The block as stored: the image in the middle, every border pixel a copy of the
// nearest edge pixel (as clamping to the edge would sample it).
Pixmap bordered(const Pixmap& image, int width, int height, int border) {
    Pixmap block{width, height, std::vector<uint32_t>(size_t(width) * height)};
    for (int y = 0; y < height; ++y) {
        const int fromY = std::clamp(y - border, 0, image.height - 1);
        for (int x = 0; x < width; ++x) {
            const int fromX = std::clamp(x - border, 0, image.width - 1);
            block.pixels[size_t(y) * width + x] = image.pixels[size_t(fromY) * image.width + fromX];
        }
    }
    return block;
}

// Each channel of a 2 x 2 box averaged, rounded to nearest.
Pixmap halved(const Pixmap& level) {
    Pixmap half{level.width / 2, level.height / 2, {}};
    half.pixels.resize(size_t(half.width) * half.height);
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x) {
            const uint32_t* upper = &level.pixels[size_t(2 * y) * level.width + 2 * x];
            const uint32_t* lower = upper + level.width;
            uint32_t averaged = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const uint32_t sum = (upper[0] >> shift & 0xFF) + (upper[1] >> shift & 0xFF) +
                                     (lower[0] >> shift & 0xFF) + (lower[1] >> shift & 0xFF);
                averaged |= (sum + 2) / 4 << shift;
            }
            half.pixels[size_t(y) * half.width + x] = averaged;
        }
    return half;
}

void uploadLevels(const GlTexture& texture, int levels, int x, int y, Pixmap block) {
    for (int level = 0; level < levels; ++level) {
        if (level > 0) block = halved(block);
        texture.upload(level, x >> level, y >> level, block);
    }
}

}  // namespace

TextureAtlas& TextureAtlas::instance() {
    // Never destroyed: images held by globals may still release textures at exit.
    static TextureAtlas* atlas = new TextureAtlas;
    return *atlas;
}

std::unique_ptr<Texture> TextureAtlas::place(const Pixmap& pixels, int flags) {
    if (pixels.width > largestPacked || pixels.height > largestPacked) {
        return std::make_unique<Texture>(std::make_shared<GlTexture>(pixels, flags), TextureArea{0, 0, 1, 1}, false);
    }
    const Layout layout = layoutOf(flags);
    const int border = layout.border();
    const int width = roundedUp(pixels.width + 2 * border, border);
    const int height = roundedUp(pixels.height + 2 * border, border);
    int x = 0, y = 0;
    const Page& page = pageWithRoom(layout, width, height, x, y);
    uploadLevels(*page.texture, layout.levels, x, y, bordered(pixels, width, height, border));
    const float size = float(page.size), left = float(x + border), top = float(y + border);
    const TextureArea area{left / size, top / size, (left + float(pixels.width)) / size,
                           (top + float(pixels.height)) / size};
    return std::make_unique<Texture>(page.texture, area, true);
}

unsigned TextureAtlas::whitePage() {
    return openPage(layoutOf(imageFilterFlag | imageMipmapFlag)).texture->id();
}

void TextureAtlas::reset() {
    for (auto& [filtering, page] : pages_) page.texture->retire();
    pages_.clear();
}

TextureAtlas::Layout TextureAtlas::layoutOf(int flags) {
    return {filteringOf(flags), (flags & imageMipmapFlag) != 0 ? mipLevels : 1};
}

// A page made in an earlier context is dropped (its images are placed again as they
// are drawn), and the layout starts again from a small page.
TextureAtlas::Page& TextureAtlas::openPage(const Layout& layout) {
    Page& page = pages_[layout.filtering];
    if (page.texture && !page.texture->stale()) return page;
    return newPage(layout, firstPageSize);
}

// A new page starts with the white block in its corner.
TextureAtlas::Page& TextureAtlas::newPage(const Layout& layout, int size) {
    const int whiteBlock = 2 * layout.border();
    Page& page = pages_[layout.filtering];
    page = Page{std::make_shared<GlTexture>(size, size, layout.filtering, layout.levels), size, whiteBlock, 0,
                whiteBlock};
    const Pixmap white{whiteBlock, whiteBlock, std::vector<uint32_t>(size_t(whiteBlock) * whiteBlock, 0xFFFFFFFFu)};
    uploadLevels(*page.texture, layout.levels, 0, 0, white);
    return page;
}

TextureAtlas::Page& TextureAtlas::pageWithRoom(const Layout& layout, int width, int height, int& x, int& y) {
    Page* page = &openPage(layout);
    while (!reserve(*page, width, height, x, y)) {
        const bool growing = page->size < pageSize;
        if (growing) page->texture->retire();
        page = &newPage(layout, growing ? page->size * 2 : pageSize);
    }
    return *page;
}

// Shelves: blocks left to right, a new shelf below when a row is full. Block sizes are
// multiples of the page's border, so every block starts on one.
bool TextureAtlas::reserve(Page& page, int width, int height, int& x, int& y) {
    if (width > page.size) return false;
    if (page.penX + width > page.size) {
        page.penX = 0;
        page.penY += page.shelfHeight;
        page.shelfHeight = 0;
    }
    if (page.penY + height > page.size) return false;
    x = page.penX;
    y = page.penY;
    page.penX += width;
    page.shelfHeight = std::max(page.shelfHeight, height);
    return true;
}

const Texture& textureOf(const Pixmap& pixels, int flags, std::unique_ptr<Texture>& copy) {
    if (!copy || copy->stale()) copy = TextureAtlas::instance().place(pixels, flags);
    return *copy;
}
