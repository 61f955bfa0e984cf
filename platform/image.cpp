#include "platform/image.h"

#include "platform/gl/gl_context.h"
#include "platform/gl/texture_atlas.h"

namespace {

int currentAutoFlags = imageFilterFlag | imageMipmapFlag;

// A masked image shows nothing where its pixels are pure black.
void applyMask(Pixmap& pixmap) {
    for (uint32_t& pixel : pixmap.pixels)
        if ((pixel & 0x00FFFFFFu) == 0) pixel = 0;
}

}  // namespace

void SetAutoImageFlags(int flags) { currentAutoFlags = flags; }
int autoImageFlags() { return currentAutoFlags; }

Image::Image(Pixmap pixmap, int flags)
    : pixmap_(std::move(pixmap)), flags_(flags == defaultImageFlags ? currentAutoFlags : flags) {
    if (flags_ & imageMaskFlag) applyMask(pixmap_);
}

Image::~Image() = default;

const Texture& Image::texture() const { return textureOf(pixmap_, flags_, texture_); }

bool Image::uploaded() const { return texture_ && !texture_->stale(); }

ImageRef CreateImage(Pixmap pixmap, int flags) { return std::make_shared<Image>(std::move(pixmap), flags); }

ImageRef LoadImage(const std::string& path, int flags) {
    std::optional<Pixmap> pixmap = LoadPixmap(path);
    if (!pixmap) return nullptr;
    return CreateImage(std::move(*pixmap), flags);
}

// Placing an image can grow its page and so move those placed before it; once the
// pages have stopped growing, every image stays where it was placed.
void uploadImages(const std::vector<ImageRef>& images) {
    if (!glContextCurrent()) return;
    for (bool placedAny = true; placedAny;) {
        placedAny = false;
        for (const ImageRef& image : images) {
            if (!image || image->uploaded()) continue;
            image->texture();
            placedAny = true;
        }
    }
}

void MidHandleImage(Image& image) {
    image.handleX = float(image.width()) / 2.0f;
    image.handleY = float(image.height()) / 2.0f;
}
