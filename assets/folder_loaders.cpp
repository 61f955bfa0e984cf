/*
 * Fills image and sound piles from folders through one template. It lists the accepted files,
 * optionally shows a progress line for each, and adds each file either by decoding it here or by
 * taking it from a prefetch. Overloads of takeDecoded choose the prefetch's image or sound queue
 * by the pile's type. The resized image loader uses neither progress nor prefetch.
 */
#include "assets/folder_loaders.h"

#include "assets/asset_listing.h"
#include "assets/asset_prefetch.h"
#include "assets/graphic_pile.h"
#include "assets/sound_pile.h"
#include "platform/display.h"

namespace {

// The per-file line of the progress loaders.
struct ProgressLine {
    // References to the caller's arguments, which outlive the load the line is made for.
    const std::string& caption;
    const ImageRef& backdrop;
    int x;
    int y;
    const LoadingProgress& progress;

    void show(const std::string& key) const {
        pollSystem();
        // Caption "Loading " and key "tree" give the text "Loading tree".
        progress(caption + key, backdrop, x, y);
    }
};

// The unnamed pile parameter only selects this overload, so one load body serves both kinds of
// pile.
GraphicPile::Decoded takeDecoded(AssetPrefetch& prefetch, const GraphicPile&, const std::string& path) {
    return prefetch.takeImage(path);
}

SoundPile::Decoded takeDecoded(AssetPrefetch& prefetch, const SoundPile&, const std::string& path) {
    return prefetch.takeSound(path);
}

// The progress variants pass their line; the others none.
template <typename Pile>
void load(const std::string& folder, std::span<const std::string_view> extensions, Pile& pile,
          const ProgressLine* line = nullptr, AssetPrefetch* prefetch = nullptr) {
    for (const AssetFile& file : listAssetFiles(folder, extensions)) {
        if (line) line->show(file.key);
        // Taken after the progress call, so the screen may name a file that is still decoding;
        // take waits for it.
        if (prefetch) pile.AddDecoded(file.key, takeDecoded(*prefetch, pile, file.path));
        else pile.Add(file.key, file.path);
    }
}

}  // namespace

void loadImageDir(const std::string& folder, GraphicPile& pile) { load(folder, imageExtensions, pile); }

void loadImageDirWithProgress(const std::string& folder, GraphicPile& pile, const std::string& caption,
                              const ImageRef& backdrop, int x, int y, const LoadingProgress& progress,
                              AssetPrefetch* prefetch) {
    const ProgressLine line{caption, backdrop, x, y, progress};
    load(folder, imageExtensions, pile, &line, prefetch);
}

void loadImageDirResized(const std::string& folder, GraphicPile& pile, int width, int height) {
    for (const AssetFile& file : listAssetFiles(folder, imageExtensions))
        pile.AddResized(file.key, file.path, width, height);
}

void loadSoundDir(const std::string& folder, SoundPile& pile) { load(folder, soundExtensions, pile); }

void loadSoundDirWithProgress(const std::string& folder, SoundPile& pile, const std::string& caption,
                              const ImageRef& backdrop, int x, int y, const LoadingProgress& progress,
                              AssetPrefetch* prefetch) {
    const ProgressLine line{caption, backdrop, x, y, progress};
    load(folder, soundExtensions, pile, &line, prefetch);
}
