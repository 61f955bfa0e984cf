#pragma once

#include <functional>
#include <string>

#include "platform/image.h"

class AssetPrefetch;
class GraphicPile;
class SoundPile;

// Called before each file a progress loader adds, with the caption followed by the
// file's key, the backdrop and the position; the game draws its loading screen with it.
using LoadingProgress = std::function<void(const std::string& text, const ImageRef& backdrop, int x, int y)>;

// Each loader adds every image or sound file listAssetFiles gives to the pile; a file
// that cannot be loaded ends the program through the pile. The progress variants poll
// the system and call progress before each file, so the screen names the file about to
// load; given a prefetch, they take each file from it, decoded ahead on other threads,
// instead of decoding it themselves, and still add and fail in the same order.
void loadImageDir(const std::string& folder, GraphicPile& pile);
void loadImageDirWithProgress(const std::string& folder, GraphicPile& pile, const std::string& caption,
                              const ImageRef& backdrop, int x, int y, const LoadingProgress& progress,
                              AssetPrefetch* prefetch = nullptr);
void loadImageDirResized(const std::string& folder, GraphicPile& pile, int width, int height);
void loadSoundDir(const std::string& folder, SoundPile& pile);
void loadSoundDirWithProgress(const std::string& folder, SoundPile& pile, const std::string& caption,
                              const ImageRef& backdrop, int x, int y, const LoadingProgress& progress,
                              AssetPrefetch* prefetch = nullptr);
