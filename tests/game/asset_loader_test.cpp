/*
 * Tests AssetLoader::LoadAssets on a temporary Data folder, capturing every loading screen through
 * the replaceable AssetLoader::drawScreen hook instead of drawing it. The fixture writes one asset
 * into each asset folder, plus files the loaders must skip. Each test loads that folder, then
 * checks the captured screens, the global graphic and sound piles, the particle infos or the ship
 * types. The progress argument, 1 or 0, decides whether each step's status screen appears
 * alongside the per-file screens. The failure cases copy the folder, overwrite some files with
 * truncated content and expect the load to end the program.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/graphic_pile.h"
#include "assets/pfx_info.h"
#include "assets/sound_pile.h"
#include "game/asset_loader.h"
#include "game/asset_piles.h"
#include "game/world/ship_info.h"
#include "platform/display.h"
#include "support/asset_files.h"
#include "support/program_end.h"
#include "support/program_state.h"

namespace {

// One captured drawScreen call: its text, whether a backdrop image was passed, and where it was
// drawn; the defaulted == lets whole vectors of captures be compared.
struct Screen {
    std::string text;
    bool withBackdrop;
    int x, y;
    bool operator==(const Screen&) const = default;
};

// A small Data folder: one file in each asset folder, and other kinds of file that the
// loaders must pass over.
class AssetLoaderTest : public ProgramStateTest {
protected:
    // Every folder gets one loadable file. notes.txt, nothing.particle and readme.txt are the
    // non-asset files, and uiGraphics must still count only 2. Removing loading.png, as the
    // bare-folder test does, leaves every screen without a backdrop.
    void SetUp() override {
        writePng(data, "PNG UI Graphics/loading.png", 4, 2);
        writePng(data, "PNG UI Graphics/radar_big.png", 2, 2);
        data.write("PNG UI Graphics/notes.txt", "not an image");
        writePng(data, "PNG PFX Graphics/spark.png", 2, 2);
        writePng(data, "PNG SHIP Graphics/falcon.png", 2, 2);
        writePng(data, "PNG AMB Graphics/ocean.png", 2, 2);
        writePng(data, "PNG WEAP Graphics/radar.png", 2, 2);
        writeWav(data, "OGG Sound FX/impact_1.wav");
        writeWav(data, "OGG Music/Duty Calls.wav");
        data.write("PFX Infos/nothing.particle", "< Particle Name >\r\nnothing\r\n");
        data.write("Ship Infos/readme.txt", "");
        recorded.clear();
        // Replacing the hook means most tests need no display; image != nullptr records whether a
        // backdrop accompanied the text.
        AssetLoader::drawScreen = [this](const std::string& text, const ImageRef& image, int x, int y) {
            recorded.push_back({text, image != nullptr, x, y});
        };
    }

    // Only the texts, in draw order, so the order tests can compare plain string lists and ignore
    // positions.
    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const Screen& screen : recorded) result.push_back(screen.text);
        return result;
    }

    TempFolder data;
    std::vector<Screen> recorded;
};

// With progress 1, each step's status screen precedes its file screens, in the order UI, PFX,
// ship, environment, weapon, sound, music. The particle and ship-dynamics steps show only a status
// screen here.
TEST_F(AssetLoaderTest, StatusAndFileScreensComeInLoadingOrder) {
    AssetLoader::LoadAssets(data.path(), 1);
    const std::vector<std::string> expected = {
        "Loading UI Graphics",
        "Loading UI Graphics: loading",
        "Loading UI Graphics: radar_big",
        "Loading PFX Graphics",
        "Loading PFX Graphics: spark",
        "Loading Ship Graphics",
        "Loading Ship Graphics: falcon",
        "Loading Environment Graphics",
        "Loading Enviornment Graphics: ocean",
        "Loading Weapon Graphics",
        "Loading Weapon Graphics: radar",
        "Loading Sound FX:",
        "Loading Sound FX: impact_1",
        "Loading Music",
        "Loading Music: Duty Calls",
        "Loading Particle Systems",
        "Loading Ship Dynamics",
    };
    EXPECT_EQ(texts(), expected);
    // Every screen, status or file, uses the same backdrop and the same position (50, 165).
    for (const Screen& screen : recorded) {
        EXPECT_TRUE(screen.withBackdrop) << screen.text;
        EXPECT_EQ(screen.x, 50);
        EXPECT_EQ(screen.y, 165);
    }
}

TEST_F(AssetLoaderTest, FillsEveryPileTheParticlesAndTheShipTypes) {
    AssetLoader::LoadAssets(data.path(), 1);
    EXPECT_EQ(uiGraphics->count(), 2);
    EXPECT_EQ(uiGraphics->Has("radar_big"), 1);
    EXPECT_EQ(pfxGraphics->Has("spark"), 1);
    EXPECT_EQ(shipGraphics->Has("falcon"), 1);
    EXPECT_EQ(environmentGraphics->Has("ocean"), 1);
    EXPECT_EQ(weaponGraphics->Has("radar"), 1);
    EXPECT_EQ(soundEffects->IndexOf("impact_1"), 0);
    EXPECT_EQ(musicSounds->IndexOf("Duty Calls"), 0);
    // pfxInfos is optional; a value shows the particle step ran even though the folder holds only
    // one particle file.
    ASSERT_TRUE(pfxInfos.has_value());
    ASSERT_EQ(pfxInfos->size(), 1u);
    EXPECT_EQ(pfxInfos->front()->name, "nothing");
    EXPECT_TRUE(shipInfos.empty());
}

// Each file's image goes to the GPU while the loading screens show, the last one too,
// so a mission's first frames upload nothing; and with or without the step screens.
TEST_F(AssetLoaderTest, EveryImageIsOnTheGpuWhenLoadingEnds) {
    // This test uploads to a real GPU, so it needs a display, headless through the offscreen video
    // driver.
    ASSERT_TRUE(openDisplay(64, 64, 0, 60)) << "run with SDL_VIDEODRIVER=offscreen";
    // Both progress values run over the same global piles; the index and progress in the message
    // tell which image stayed on the CPU.
    for (const int progress : {1, 0}) {
        AssetLoader::LoadAssets(data.path(), progress);
        for (const auto& pile : {uiGraphics, pfxGraphics, shipGraphics, environmentGraphics, weaponGraphics})
            for (int index = 0; index < pile->count(); ++index)
                EXPECT_TRUE(pile->GetByIndex(index)->uploaded()) << progress << " " << index;
    }
}

// With progress 0 the eight file screens remain, in the same order, and every status screen is
// gone.
TEST_F(AssetLoaderTest, WithoutProgressOnlyTheFileScreensAreDrawn) {
    AssetLoader::LoadAssets(data.path(), 0);
    const std::vector<std::string> expected = {
        "Loading UI Graphics: loading", "Loading UI Graphics: radar_big", "Loading PFX Graphics: spark",
        "Loading Ship Graphics: falcon", "Loading Enviornment Graphics: ocean", "Loading Weapon Graphics: radar",
        "Loading Sound FX: impact_1",   "Loading Music: Duty Calls",
    };
    EXPECT_EQ(texts(), expected);
}

// The bare folder has no backdrop image and no music folder: loading still completes, with
// text-only screens and an empty music pile. Index 1 is the first file screen, right after the UI
// status screen at index 0.
TEST_F(AssetLoaderTest, AMissingBackdropLeavesTheScreensWithTextOnly) {
    TempFolder bare;
    writePng(bare, "PNG UI Graphics/radar_big.png", 2, 2);
    AssetLoader::LoadAssets(bare.path(), 1);
    ASSERT_FALSE(recorded.empty());
    for (const Screen& screen : recorded) EXPECT_FALSE(screen.withBackdrop) << screen.text;
    EXPECT_EQ(recorded[1].text, "Loading UI Graphics: radar_big");
    EXPECT_EQ(uiGraphics->count(), 1);
    EXPECT_EQ(musicSounds->count(), 0);
}

// Files are decoded ahead of their turn, yet a bad one still ends the program at its
// own screen, and of two bad files the one loaded first is the one reported.
TEST_F(AssetLoaderTest, TheFirstBadFileInLoadingOrderEndsTheProgramAtItsScreen) {
    // One failure scenario: the files overwritten with truncated content, the screen expected to
    // be drawn last, and the expected end message.
    struct Case {
        std::vector<std::string> badFiles;
        std::string lastScreen;
        std::string message;
    };
    // The second case breaks both a music file and a weapon image. Weapon graphics load before
    // music, so the image message is reported. The third case likewise reports the ship image
    // before the broken sound.
    const Case cases[] = {
        {{"OGG Sound FX/broken.ogg"}, "Loading Sound FX: broken", "Couldnt load sound! might not exist!"},
        {{"OGG Music/Zulu.ogg", "PNG WEAP Graphics/old.gif"}, "Loading Weapon Graphics: old",
         "Couldnt load image! might not exist!"},
        {{"OGG Sound FX/broken.wav", "PNG SHIP Graphics/zz_cut.png"}, "Loading Ship Graphics: zz_cut",
         "Couldnt load image! might not exist!"},
    };
    for (const Case& test : cases) {
        TempFolder broken;
        // A fresh copy of the good folder per case, so only that case's bad files differ from a
        // loadable set.
        std::filesystem::copy(data.path(), broken.path(), std::filesystem::copy_options::recursive);
        for (const std::string& file : test.badFiles) broken.write(file, "cut short");
        recorded.clear();
        // expectProgramEnd returns the ProgramEnded raised inside the load, and its what() carries
        // the user-facing message.
        const ProgramEnded ended = expectProgramEnd([&] { AssetLoader::LoadAssets(broken.path(), 1); });
        EXPECT_STREQ(ended.what(), test.message.c_str()) << test.lastScreen;
        ASSERT_FALSE(recorded.empty());
        // The bad file's own screen is the last one recorded, so no screen for a later file was
        // drawn before the program ended.
        EXPECT_EQ(recorded.back().text, test.lastScreen);
    }
}

}  // namespace
