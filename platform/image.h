#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/pixmap.h"

// As flags, asks for the current default flags (the flags are in pixmap.h).
constexpr int defaultImageFlags = -1;

// The flags that -1 stands for from now on (filtered and mip-mapped at start).
void SetAutoImageFlags(int flags);
int autoImageFlags();

class Texture;

// A drawable image. Its pixels stay in memory and upload to the GPU when first drawn,
// so images survive closing and reopening the display and load without one.
class Image {
public:
    Image(Pixmap pixmap, int flags);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int width() const { return pixmap_.width; }
    int height() const { return pixmap_.height; }
    int flags() const { return flags_; }
    const Pixmap& pixmap() const { return pixmap_; }

    // The point of the image that lands on the drawing position, and its rotation pivot.
    float handleX = 0.0f;
    float handleY = 0.0f;

    // The renderer's GPU copy in the current context, made on first draw and made again
    // after the context changed. Drawing takes a const image, so the lazily made copy is
    // a cache that a const image may fill. Only while the display is open.
    const Texture& texture() const;
    // Whether the GPU copy is made and current: drawing it would upload nothing.
    bool uploaded() const;

private:
    Pixmap pixmap_;
    int flags_;
    mutable std::unique_ptr<Texture> texture_;
};

using ImageRef = std::shared_ptr<Image>;

ImageRef CreateImage(Pixmap pixmap, int flags = defaultImageFlags);

// Null when the file cannot be decoded (a ".gif" included); never ends the program.
ImageRef LoadImage(const std::string& path, int flags = defaultImageFlags);

// Makes the GPU copy of each image that has no current one, so that drawing them later
// uploads nothing: again for those whose atlas page a larger one has since replaced.
// Only while the display is open.
void uploadImages(const std::vector<ImageRef>& images);

// Puts the handle at the image's centre.
void MidHandleImage(Image& image);
