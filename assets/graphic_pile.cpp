#include "assets/graphic_pile.h"

#include "platform/load_failure.h"

std::shared_ptr<GraphicPile> GraphicPile::Create() { return std::make_shared<GraphicPile>(); }

ImageRef GraphicPile::Get(const std::string& name) const { return entries_.get(name); }

int GraphicPile::Has(const std::string& name) const { return entries_.find(name) >= 0 ? 1 : 0; }

ImageRef GraphicPile::GetByIndex(int index) const { return entries_.getByIndex(index); }

int GraphicPile::IndexOf(const std::string& name) const { return entries_.indexOf(name); }

void GraphicPile::Add(const std::string& name, const std::string& path) { AddDecoded(name, Decode(path)); }

GraphicPile::Decoded GraphicPile::Decode(const std::string& path) { return decodedFrom(path, LoadPixmap(path)); }

// The image is made here, on the caller's thread, so that it takes the default flags in
// force when it joins the pile.
void GraphicPile::AddDecoded(const std::string& name, Decoded file) {
    ImageRef image = file ? CreateImage(std::move(*file.contents), defaultImageFlags) : nullptr;
    if (image) MidHandleImage(*image);
    append(name, file, std::move(image));
}

void GraphicPile::AddResized(const std::string& name, const std::string& path, int width, int height) {
    const Decoded file = Decode(path);
    append(name, file, file ? CreateImage(ResizePixmap(*file.contents, width, height), defaultImageFlags) : nullptr);
}

void GraphicPile::PrintNames() const { entries_.printNames(); }

// A failed load is fatal, so a pile never hands out an entry without an image; the
// line before the message says which file and why.
void GraphicPile::append(const std::string& name, const Decoded& file, ImageRef image) {
    if (!image) {
        reportLoadFailure(file.path, file.whyNot);
        fatalError("Couldnt load image! might not exist!");
    }
    entries_.append(name, std::move(image));
}
