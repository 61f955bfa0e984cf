/*
 * Tests AssetPrefetch, made here with 2, which decodes queued image and sound folders ahead of
 * time and hands each result out through takeImage or takeSound. Each test compares what comes out
 * with a direct decode by GraphicPile or SoundPile. The fixture writes two good PNGs, a cut-short
 * PNG and a WAV into two temporary folders.
 */
#include "assets/asset_prefetch.h"

#include <gtest/gtest.h>

#include "platform/sound.h"
#include "support/asset_files.h"

namespace {

class AssetPrefetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        writePng(images, "wide.png", 6, 2);
        writePng(images, "tall.png", 1, 5);
        // Starts with the PNG signature, so it is taken as an image, but the data after it is cut
        // short and cannot decode.
        images.write("broken.png", "\x89PNG\r\n\x1a\n cut short");
        writeWav(sounds, "ping.wav", 22050, 300);
    }

    TempFolder images;
    TempFolder sounds;
    AssetPrefetch prefetch{2};
};

TEST_F(AssetPrefetchTest, QueuedFilesComeOutAsThePilesDecodeThem) {
    prefetch.queueImages(images.path());
    prefetch.queueSounds(sounds.path());
    for (const char* name : {"wide.png", "tall.png"}) {
        const GraphicPile::Decoded taken = prefetch.takeImage(images / name);
        const GraphicPile::Decoded direct = GraphicPile::Decode(images / name);
        ASSERT_TRUE(taken && direct) << name;
        EXPECT_EQ(taken->width, direct->width) << name;
        EXPECT_EQ(taken->height, direct->height) << name;
        EXPECT_EQ(taken->pixels, direct->pixels) << name;
    }
    const SoundRef sound = prefetch.takeSound(sounds / "ping.wav").contents;
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->frames(), SoundPile::Decode(sounds / "ping.wav")->frames());
    EXPECT_FALSE(sound->loops());
}

TEST_F(AssetPrefetchTest, ABrokenFileGivesNothingAndTheOthersStillDecode) {
    prefetch.queueImages(images.path());
    // The reason is taken on the worker that decoded it, for the main thread to report.
    const GraphicPile::Decoded broken = prefetch.takeImage(images / "broken.png");
    EXPECT_FALSE(broken);
    // A failed decode still carries its path and a non-empty reason.
    EXPECT_EQ(broken.path, images / "broken.png");
    EXPECT_FALSE(broken.whyNot.empty());
    EXPECT_TRUE(prefetch.takeImage(images / "wide.png"));
}

TEST_F(AssetPrefetchTest, AFileNotQueuedOrTakenAgainIsDecodedOnTheSpot) {
    prefetch.queueImages(images.path());
    // Written after its folder was queued, so takeImage must decode it at that point. Taking
    // tall.png a second time, and taking the sound whose folder was never queued, also decode.
    writePng(images, "late.png", 3, 3);
    const GraphicPile::Decoded late = prefetch.takeImage(images / "late.png");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->width, 3);
    ASSERT_TRUE(prefetch.takeImage(images / "tall.png"));
    const GraphicPile::Decoded again = prefetch.takeImage(images / "tall.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->height, 5);
    EXPECT_TRUE(prefetch.takeSound(sounds / "ping.wav"));
}

// The loading screen's backdrop is decoded on its own, first, and its folder still
// decodes a copy for its pile.
TEST_F(AssetPrefetchTest, AnImageDecodedOnItsOwnLeavesItsFolderACopy) {
    // decodeImage gives a future for one file. Queueing the same folder afterwards still leaves a
    // decode of wide.png for takeImage.
    std::future<GraphicPile::Decoded> alone = prefetch.decodeImage(images / "wide.png");
    prefetch.queueImages(images.path());
    const GraphicPile::Decoded first = alone.get();
    const GraphicPile::Decoded forThePile = prefetch.takeImage(images / "wide.png");
    ASSERT_TRUE(first && forThePile);
    EXPECT_EQ(first->pixels, forThePile->pixels);
    EXPECT_EQ(first->width, 6);
    EXPECT_FALSE(prefetch.decodeImage(images / "broken.png").get());
}

}  // namespace
