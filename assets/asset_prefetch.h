#pragma once

#include <future>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "assets/graphic_pile.h"
#include "assets/sound_pile.h"
#include "assets/worker_pool.h"

// Decodes the files of asset folders on worker threads, ahead of the folder loaders
// that add them to their piles one at a time behind the loading screen. Only decoding
// happens there (files read, pictures unpacked, sounds converted to the mixer's
// format); an image reaches the GPU later, on the main thread, when it is first drawn.
class AssetPrefetch {
public:
    AssetPrefetch() = default;
    explicit AssetPrefetch(unsigned workers) : pool_(workers) {}

    // Starts decoding every file the image or sound loaders would take from the
    // folder, in folder order.
    void queueImages(const std::string& folder);
    void queueSounds(const std::string& folder);

    // Starts decoding one image file ahead of everything queued after it, for a caller
    // that makes an image of its own from it (a folder queued later decodes it again).
    std::future<GraphicPile::Decoded> decodeImage(const std::string& path) {
        return pool_.submit([path] { return GraphicPile::Decode(path); });
    }

    // What the pile would decode from the file, waiting for it if need be. A file that
    // was not queued, or was taken already, is decoded now on the calling thread.
    GraphicPile::Decoded takeImage(const std::string& path) { return images_.take(path); }
    SoundPile::Decoded takeSound(const std::string& path) { return sounds_.take(path); }

private:
    template <typename Pile>
    struct Pending {
        std::unordered_map<std::string, std::future<typename Pile::Decoded>> byPath;

        typename Pile::Decoded take(const std::string& path) {
            const auto found = byPath.find(path);
            if (found == byPath.end()) return Pile::Decode(path);
            std::future<typename Pile::Decoded> decoding = std::move(found->second);
            byPath.erase(found);
            return decoding.get();
        }
    };

    template <typename Pile>
    void queue(Pending<Pile>& pending, const std::string& folder, std::span<const std::string_view> extensions);

    Pending<GraphicPile> images_;
    Pending<SoundPile> sounds_;
    WorkerPool pool_;  // declared last, so it stops before the results it fills go away
};
