/*
 * Tests SoundPile's lookups by name and by index and its load failures. Each failure ends the
 * program with a fixed message that still says "graphic". expectFatal catches the end inside the
 * test, while EXPECT_EXIT runs it in a separate process and sees exit code 255. captureStderr
 * holds the file-and-reason line written before the message.
 */
#include "assets/sound_pile.h"

#include <gtest/gtest.h>

#include "expect_fatal.h"
#include "support/asset_files.h"
#include "support/output_capture.h"

namespace {

TEST(SoundPile, MissingNamesAndIndexesAreFatalWithTheSoundPileWording) {
    TempFolder folder;
    SoundPile pile;
    pile.Add("impact_1", writeWav(folder, "impact_1.wav"));
    // Names match case exactly, so "Impact_1" misses "impact_1".
    expectFatal([&] { pile.Get("Impact_1"); },
                "Asked for a graphic (by name) from a SoundPile that doesnt exist!");
    // With one sound loaded, index 1 is past the end and -1 is below the start.
    expectFatal([&] { pile.GetByIndex(1); },
                "Asked for a graphic (by index) from a SoundPile that doesnt exist!");
    expectFatal([&] { pile.GetByIndex(-1); },
                "Asked for a graphic (by index) from a SoundPile that doesnt exist!");
    expectFatal([&] { pile.IndexOf("laser_2"); },
                "Asked for a graphic's index (by name) from a SoundPile, and it doesnt exist!");
    // A missing file and a .wav holding plain text fail with the same message.
    expectFatal([&] { pile.Add("gone", folder / "gone.ogg"); }, "Couldnt load sound! might not exist!");
    expectFatal([&] { pile.Add("text", folder.write("text.wav", "not a sound")); },
                "Couldnt load sound! might not exist!");
}

TEST(SoundPile, NamesRepeatAndTheFirstWins) {
    TempFolder folder;
    const auto pile = SoundPile::Create();
    pile->Add("laser", writeWav(folder, "a.wav"));
    pile->Add("laser", writeWav(folder, "b.wav"));
    // A repeated name is kept as a separate entry. IndexOf and Get both resolve to the first one.
    EXPECT_EQ(pile->count(), 2);
    EXPECT_EQ(pile->IndexOf("laser"), 0);
    EXPECT_EQ(pile->Get("laser"), pile->GetByIndex(0));
    EXPECT_NE(pile->GetByIndex(0), pile->GetByIndex(1));

    auto out = captureStdout();
    pile->PrintNames();
    EXPECT_EQ(out.text(), "laser\nlaser\n");
}

TEST(SoundPile, AFileThatCannotBeLoadedIsNamedWithTheReasonBeforeTheMessage) {
    TempFolder folder;
    // An Ogg stream that ends inside its first page header.
    const std::string cut = folder.write("impact_1.ogg", std::string("OggS\0\x02\0\0\0\0", 10));
    SoundPile pile;
    auto err = captureStderr();
    expectFatal([&] { pile.Add("impact_1", cut); }, "Couldnt load sound! might not exist!");
    EXPECT_EQ(err.text(), cut + ": truncated Ogg stream\n");
    // The expected stderr is a regex, so the dot is escaped. Both the reason line and the message
    // must appear.
    EXPECT_EXIT(pile.Add("impact_1", cut), testing::ExitedWithCode(255),
                "impact_1\\.ogg: truncated Ogg stream\nCouldnt load sound! might not exist!\n");
}

TEST(SoundPile, AFailureEndsTheProcessWithItsMessageAnd255) {
    SoundPile pile;
    // An empty pile has no index 0.
    EXPECT_EXIT(pile.GetByIndex(0), testing::ExitedWithCode(255),
                "Asked for a graphic \\(by index\\) from a SoundPile that doesnt exist!");
}

}  // namespace
