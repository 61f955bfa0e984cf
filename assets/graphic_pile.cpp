#include "assets/graphic_pile.h"

#include "platform/load_failure.h"

std::shared_ptr<GraphicPile> GraphicPile::Create() { return std::make_shared<GraphicPile>(); }

ImageRef GraphicPile::Get(const std::string& name) const { return entries_.get(name); }

int GraphicPile::Has(const std::string& name) const { return entries_.find(name) >= 0 ? 1 : 0; }

ImageRef GraphicPile::GetByIndex(int index) const { return entries_.getByIndex(index); }

int GraphicPile::IndexOf(const std::string& name) const { return entries_.indexOf(name); }

void GraphicPile::Add(const std::string& name, const std::string& path) {
    ImageRef image = LoadImage(path, defaultImageFlags);
    if (image) MidHandleImage(*image);
    append(name, path, std::move(image));
}

void GraphicPile::AddResized(const std::string& name, const std::string& path, int width, int height) {
    const std::optional<Pixmap> pixmap = LoadPixmap(path);
    append(name, path, pixmap ? CreateImage(ResizePixmap(*pixmap, width, height), defaultImageFlags) : nullptr);
}

void GraphicPile::PrintNames() const { entries_.printNames(); }

// A failed load is fatal, so a pile never hands out an entry without an image; the
// line before the message says which file and why.
void GraphicPile::append(const std::string& name, const std::string& path, ImageRef image) {
    if (!image) {
        reportLoadFailure(path);
        fatalError("Couldnt load image! might not exist!");
    }
    entries_.append(name, std::move(image));
}
