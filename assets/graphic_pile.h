#pragma once

#include <memory>
#include <optional>
#include <string>

#include "assets/decoded_file.h"
#include "assets/named_pile.h"
#include "platform/image.h"

// A named collection of images, filled once from a folder and looked up by name at
// every use. Names need not be unique; the first entry of a name wins.
class GraphicPile {
public:
    static std::shared_ptr<GraphicPile> Create();

    // Fatal when no entry has exactly that name.
    ImageRef Get(const std::string& name) const;
    // 1 when some entry has exactly that name, else 0; for callers that can do without.
    int Has(const std::string& name) const;
    // Fatal outside 0 to count - 1.
    ImageRef GetByIndex(int index) const;
    // Fatal when no entry has exactly that name.
    int IndexOf(const std::string& name) const;
    // Appends the image of the file with its handle centred; fatal when it cannot be loaded.
    void Add(const std::string& name, const std::string& path);
    // What Add makes of a file before the image joins the pile: its pixels, or nothing
    // when it cannot be decoded. Safe on any thread.
    using Decoded = DecodedFile<std::optional<Pixmap>>;
    static Decoded Decode(const std::string& path);
    // Add with the file decoded already.
    void AddDecoded(const std::string& name, Decoded pixels);
    // Appends the file resized to width x height, handle at the top-left corner; fatal
    // when it cannot be loaded.
    void AddResized(const std::string& name, const std::string& path, int width, int height);
    // Every name on a line of its own, in the order added.
    void PrintNames() const;

    int count() const { return entries_.count(); }

private:
    void append(const std::string& name, const Decoded& file, ImageRef image);

    NamedPile<ImageRef> entries_{"GraphicPile"};
};
