#include "platform/texture_atlas.h"

#include <algorithm>

namespace {

constexpr int border = TextureAtlas::border;
// Larger images keep a texture of their own rather than crowd a page.
constexpr int largestPacked = 512;
constexpr int whiteBlock = 2 * border;

int roundedUp(int size) { return (size + border - 1) / border * border; }

int filteringOf(int flags) { return flags & (imageFilterFlag | imageMipmapFlag); }

// The block as stored: the image in the middle, every border pixel a copy of the
// nearest edge pixel (as clamping to the edge would sample it).
Pixmap bordered(const Pixmap& image, int width, int height) {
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

int levelsOf(int flags) { return (flags & imageMipmapFlag) != 0 ? TextureAtlas::mipLevels : 1; }

}  // namespace

TextureAtlas& TextureAtlas::instance() {
    // Never destroyed: images held by globals may still release textures at exit.
    static TextureAtlas* atlas = new TextureAtlas;
    return *atlas;
}

std::unique_ptr<Texture> TextureAtlas::place(const Pixmap& pixels, int flags) {
    const int width = roundedUp(pixels.width + 2 * border), height = roundedUp(pixels.height + 2 * border);
    int x = 0, y = 0;
    if (pixels.width > largestPacked || pixels.height > largestPacked) {
        return std::make_unique<Texture>(std::make_shared<GlTexture>(pixels, flags), TextureArea{0, 0, 1, 1}, false);
    }
    Page* page = &openPage(flags);
    if (!reserve(*page, width, height, x, y)) {
        pages_.erase(filteringOf(flags));
        page = &openPage(flags);
        reserve(*page, width, height, x, y);
    }
    uploadLevels(*page->texture, levelsOf(flags), x, y, bordered(pixels, width, height));
    const float left = float(x + border), top = float(y + border);
    const TextureArea area{left / pageSize, top / pageSize, (left + float(pixels.width)) / pageSize,
                           (top + float(pixels.height)) / pageSize};
    return std::make_unique<Texture>(page->texture, area, true);
}

unsigned TextureAtlas::whitePage() { return openPage(imageFilterFlag | imageMipmapFlag).texture->id(); }

// A page made in an earlier context is dropped (its images are placed again as they
// are drawn); a new page starts with the white block in its corner.
TextureAtlas::Page& TextureAtlas::openPage(int flags) {
    Page& page = pages_[filteringOf(flags)];
    if (page.texture && !page.texture->stale()) return page;
    const int levels = levelsOf(flags);
    page = Page{std::make_shared<GlTexture>(pageSize, pageSize, filteringOf(flags), levels), whiteBlock, 0,
                whiteBlock};
    const Pixmap white{whiteBlock, whiteBlock, std::vector<uint32_t>(whiteBlock * whiteBlock, 0xFFFFFFFFu)};
    uploadLevels(*page.texture, levels, 0, 0, white);
    return page;
}

// Shelves: blocks left to right, a new shelf below when a row is full.
bool TextureAtlas::reserve(Page& page, int width, int height, int& x, int& y) const {
    if (page.penX + width > pageSize) {
        page.penX = 0;
        page.penY += page.shelfHeight;
        page.shelfHeight = 0;
    }
    if (page.penY + height > pageSize) return false;
    x = page.penX;
    y = page.penY;
    page.penX += width;
    page.shelfHeight = std::max(page.shelfHeight, height);
    return true;
}
