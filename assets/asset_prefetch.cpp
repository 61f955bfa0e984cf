/*
 * Queues each listed file of a folder for decoding on the worker pool, one future per path, until
 * a loader takes it.
 */
#include "assets/asset_prefetch.h"

#include "assets/asset_listing.h"

void AssetPrefetch::queueImages(const std::string& folder) { queue(images_, folder, imageExtensions); }

void AssetPrefetch::queueSounds(const std::string& folder) { queue(sounds_, folder, soundExtensions); }

template <typename Pile>
void AssetPrefetch::queue(Pending<Pile>& pending, const std::string& folder,
                          std::span<const std::string_view> extensions) {
    for (const AssetFile& file : listAssetFiles(folder, extensions))
        if (!pending.byPath.contains(file.path))
            pending.byPath.emplace(file.path, pool_.submit([path = file.path] { return Pile::Decode(path); }));
}
