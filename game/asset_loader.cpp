#include "game/asset_loader.h"

#include "assets/folder_loaders.h"
#include "assets/graphic_pile.h"
#include "assets/pfx_info.h"
#include "assets/sound_pile.h"
#include "game/asset_piles.h"
#include "game/world/ship_info.h"
#include "platform/display.h"
#include "platform/draw.h"

AssetLoader::ScreenDrawer AssetLoader::drawScreen = AssetLoader::DrawLoadingScreen;

namespace {

constexpr int textX = 50;
constexpr int textY = 165;

enum class Poll { None, AfterScreen, BeforeStatus };

struct LoadingSteps {
    std::string base;
    int progress;
    ImageRef backdrop;

    void status(const std::string& line, Poll poll) const {
        if (poll == Poll::BeforeStatus) pollSystem();
        if (progress != 0) AssetLoader::drawScreen(line, backdrop, textX, textY);
        if (poll == Poll::AfterScreen) pollSystem();
    }

    std::shared_ptr<GraphicPile> images(const std::string& line, Poll poll, const std::string& folder,
                                        const std::string& caption) const {
        status(line, poll);
        auto pile = GraphicPile::Create();
        loadImageDirWithProgress(base + folder, *pile, caption, backdrop, textX, textY, AssetLoader::drawScreen);
        return pile;
    }

    std::shared_ptr<SoundPile> sounds(const std::string& line, const std::string& folder,
                                      const std::string& caption) const {
        status(line, Poll::BeforeStatus);
        auto pile = SoundPile::Create();
        loadSoundDirWithProgress(base + folder, *pile, caption, backdrop, textX, textY, AssetLoader::drawScreen);
        return pile;
    }
};

}  // namespace

void AssetLoader::LoadAssets(const std::string& folder, int progress) {
    SetAutoImageFlags(imageFilterFlag | imageMipmapFlag);
    pollSystem();
    const std::string base = folder + "/";
    // A missing backdrop is no failure: the screens then show their text alone.
    const LoadingSteps steps{base, progress, LoadImage(base + "PNG UI Graphics" + "/loading.png")};

    uiGraphics = steps.images("Loading UI Graphics", Poll::AfterScreen, "PNG UI Graphics", "Loading UI Graphics: ");
    pfxGraphics = steps.images("Loading PFX Graphics", Poll::None, "PNG PFX Graphics", "Loading PFX Graphics: ");
    shipGraphics =
        steps.images("Loading Ship Graphics", Poll::AfterScreen, "PNG SHIP Graphics", "Loading Ship Graphics: ");
    environmentGraphics = steps.images("Loading Environment Graphics", Poll::AfterScreen, "PNG AMB Graphics",
                                       "Loading Enviornment Graphics: ");
    weaponGraphics = steps.images("Loading Weapon Graphics", Poll::AfterScreen, "PNG WEAP Graphics",
                                  "Loading Weapon Graphics: ");
    soundEffects = steps.sounds("Loading Sound FX:", "OGG Sound FX", "Loading Sound FX: ");
    musicSounds = steps.sounds("Loading Music", "OGG Music", "Loading Music: ");

    steps.status("Loading Particle Systems", Poll::BeforeStatus);
    PfxInfo::LoadDir(base + "PFX Infos", *pfxGraphics);
    steps.status("Loading Ship Dynamics", Poll::BeforeStatus);
    shipinfo::LoadAll(base + "Ship Infos", ".sfo");
}

void AssetLoader::DrawLoadingScreen(const std::string& text, const ImageRef& image, int x, int y) {
    SetColor(255, 255, 255);
    if (image) DrawImage(*image, 0, 0, 0);
    DrawText(text, static_cast<float>(x), static_cast<float>(y));
    flipDisplay();
    clearDisplay();
}
