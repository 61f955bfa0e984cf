#include "game/asset_loader.h"

#include "assets/asset_prefetch.h"
#include "assets/folder_loaders.h"
#include "assets/graphic_pile.h"
#include "assets/pfx_info.h"
#include "assets/sound_pile.h"
#include "game/asset_piles.h"
#include "game/world/ship_info.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/draw_warm_up.h"

AssetLoader::ScreenDrawer AssetLoader::drawScreen = AssetLoader::DrawLoadingScreen;

namespace {

constexpr int textX = 50;
constexpr int textY = 165;

enum class Poll { None, AfterScreen, BeforeStatus };

// One step that fills a pile from a folder of the Data folder.
struct PileStep {
    const char* status;
    Poll poll;
    const char* folder;
    const char* caption;
};

constexpr PileStep uiStep{"Loading UI Graphics", Poll::AfterScreen, "PNG UI Graphics", "Loading UI Graphics: "};
constexpr PileStep pfxStep{"Loading PFX Graphics", Poll::None, "PNG PFX Graphics", "Loading PFX Graphics: "};
constexpr PileStep shipStep{"Loading Ship Graphics", Poll::AfterScreen, "PNG SHIP Graphics",
                            "Loading Ship Graphics: "};
constexpr PileStep environmentStep{"Loading Environment Graphics", Poll::AfterScreen, "PNG AMB Graphics",
                                   "Loading Enviornment Graphics: "};
constexpr PileStep weaponStep{"Loading Weapon Graphics", Poll::AfterScreen, "PNG WEAP Graphics",
                              "Loading Weapon Graphics: "};
constexpr PileStep soundStep{"Loading Sound FX:", Poll::BeforeStatus, "OGG Sound FX", "Loading Sound FX: "};
constexpr PileStep musicStep{"Loading Music", Poll::BeforeStatus, "OGG Music", "Loading Music: "};

struct LoadingSteps {
    std::string base;
    int progress;
    ImageRef backdrop;
    AssetPrefetch& prefetch;
    // The image piles filled so far, the one being filled included.
    std::vector<std::shared_ptr<GraphicPile>> piles;
    DrawWarmUp warmUp;

    void status(const std::string& line, Poll poll) {
        if (poll == Poll::BeforeStatus) pollSystem();
        if (progress != 0) screen(line, backdrop, textX, textY);
        if (poll == Poll::AfterScreen) pollSystem();
    }

    std::shared_ptr<GraphicPile> images(const PileStep& step) {
        status(step.status, step.poll);
        piles.push_back(GraphicPile::Create());
        loadImageDirWithProgress(base + step.folder, *piles.back(), step.caption, backdrop, textX, textY,
                                 screenDrawer(), &prefetch);
        return piles.back();
    }

    std::shared_ptr<SoundPile> sounds(const PileStep& step) {
        status(step.status, step.poll);
        auto pile = SoundPile::Create();
        loadSoundDirWithProgress(base + step.folder, *pile, step.caption, backdrop, textX, textY, screenDrawer(),
                                 &prefetch);
        return pile;
    }

    // After each screen, while the worker threads decode what comes next, the images
    // loaded so far go to the GPU and the next share of the warm-up is drawn, so that a
    // mission's first frames neither upload nor wait for the driver.
    void screen(const std::string& text, const ImageRef& image, int x, int y) {
        AssetLoader::drawScreen(text, image, x, y);
        uploadImages(loadedImages());
        warmUp.drawNextShare();
    }

    LoadingProgress screenDrawer() {
        return [this](const std::string& text, const ImageRef& image, int x, int y) { screen(text, image, x, y); };
    }

    std::vector<ImageRef> loadedImages() const {
        std::vector<ImageRef> images;
        for (const auto& pile : piles)
            for (int index = 0; index < pile->count(); ++index) images.push_back(pile->GetByIndex(index));
        return images;
    }

    // What fewer screens than shares, or the last file, left undone.
    void finish() {
        uploadImages(loadedImages());
        while (warmUp.drawNextShare()) continue;
    }
};

// Every file is decoded on worker threads while the loading screen paces its frames,
// queued in the order the steps take them, so that what is needed first is ready first.
void queueEveryFile(AssetPrefetch& prefetch, const std::string& base) {
    for (const PileStep* step : {&uiStep, &pfxStep, &shipStep, &environmentStep, &weaponStep})
        prefetch.queueImages(base + step->folder);
    for (const PileStep* step : {&soundStep, &musicStep}) prefetch.queueSounds(base + step->folder);
}

// A missing backdrop is no failure: the screens then show their text alone.
ImageRef imageOf(GraphicPile::Decoded file) { return file ? CreateImage(std::move(*file.contents)) : nullptr; }

}  // namespace

void AssetLoader::LoadAssets(const std::string& folder, int progress) {
    SetAutoImageFlags(imageFilterFlag | imageMipmapFlag);
    pollSystem();
    const std::string base = folder + "/";
    AssetPrefetch prefetch;
    // The first screen waits for the backdrop alone; it decodes while this thread queues
    // the rest.
    std::future<GraphicPile::Decoded> backdrop = prefetch.decodeImage(base + uiStep.folder + "/loading.png");
    queueEveryFile(prefetch, base);
    LoadingSteps steps{base, progress, imageOf(backdrop.get()), prefetch, {}, {}};

    uiGraphics = steps.images(uiStep);
    pfxGraphics = steps.images(pfxStep);
    shipGraphics = steps.images(shipStep);
    environmentGraphics = steps.images(environmentStep);
    weaponGraphics = steps.images(weaponStep);
    soundEffects = steps.sounds(soundStep);
    musicSounds = steps.sounds(musicStep);
    steps.finish();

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
