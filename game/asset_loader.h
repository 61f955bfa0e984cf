#pragma once

#include <functional>
#include <string>

#include "platform/image.h"

// Loads every asset of the game once, at start-up, behind a small loading screen.
class AssetLoader {
public:
    // Fills the seven piles, the particle definitions and the ship types from `folder`.
    // With progress 0 the step screens are skipped; the per-file screens always show.
    static void LoadAssets(const std::string& folder, int progress);

    // One whole loading frame: the backdrop at (0, 0) if there is one, the text in white
    // at (x, y), then flip and clear.
    static void DrawLoadingScreen(const std::string& text, const ImageRef& image, int x, int y);

    // What LoadAssets draws each screen with; tests record the screens through it.
    using ScreenDrawer = std::function<void(const std::string&, const ImageRef&, int, int)>;
    static ScreenDrawer drawScreen;
};
