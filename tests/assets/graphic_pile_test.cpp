/*
 * Tests GraphicPile: adding files with centred or corner handles, lookups by exact name and by
 * index, the fatal message for each failed lookup or load, and PrintNames. expectFatal checks a
 * program end within the test process. EXPECT_EXIT runs the call in a child process to check the
 * real exit code of 255 and what reaches stderr.
 */
#include "assets/graphic_pile.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "expect_fatal.h"
#include "support/asset_files.h"
#include "support/output_capture.h"

namespace {

// The exact texts the pile ends the program with; expectFatal compares them character for
// character.
constexpr const char* missingByName = "Asked for a graphic (by name) from a GraphicPile that doesnt exist!";
constexpr const char* missingByIndex = "Asked for a graphic (by index) from a GraphicPile that doesnt exist!";
constexpr const char* missingIndexOf =
    "Asked for a graphic's index (by name) from a GraphicPile, and it doesnt exist!";
constexpr const char* cannotLoad = "Couldnt load image! might not exist!";

TEST(GraphicPile, EmptyPileHasNothingAndEveryLookupIsFatal) {
    const auto pile = GraphicPile::Create();
    EXPECT_EQ(pile->count(), 0);
    EXPECT_EQ(pile->Has("a"), 0);
    expectFatal([&] { pile->Get("a"); }, missingByName);
    expectFatal([&] { pile->GetByIndex(0); }, missingByIndex);
    expectFatal([&] { pile->IndexOf("a"); }, missingIndexOf);
}

TEST(GraphicPile, LooksUpByExactNameFirstMatchAndByIndex) {
    TempFolder folder;
    GraphicPile pile;
    // Names may repeat, and a lookup by name takes the first exact match. So "Ship" finds the
    // 1-wide image, and the 3-wide one can be reached only by index 2.
    pile.Add("Ship", writePng(folder, "one.png", 1, 1));
    pile.Add("ship", writePng(folder, "two.png", 2, 1));
    pile.Add("Ship", writePng(folder, "three.png", 3, 1));

    EXPECT_EQ(pile.count(), 3);
    EXPECT_EQ(pile.Get("Ship")->width(), 1);
    EXPECT_EQ(pile.Get("ship")->width(), 2);
    EXPECT_EQ(pile.IndexOf("Ship"), 0);
    EXPECT_EQ(pile.IndexOf("ship"), 1);
    EXPECT_EQ(pile.Has("ship"), 1);
    EXPECT_EQ(pile.Has("SHIP"), 0);
    EXPECT_EQ(pile.GetByIndex(2)->width(), 3);
    expectFatal([&] { pile.GetByIndex(3); }, missingByIndex);
    // Both one past the end and -1 are out of range.
    expectFatal([&] { pile.GetByIndex(-1); }, missingByIndex);
    expectFatal([&] { pile.Get("SHIP"); }, missingByName);
    expectFatal([&] { pile.IndexOf("Shi"); }, missingIndexOf);
}

TEST(GraphicPile, AddCentresTheHandleAndAddResizedKeepsTheCorner) {
    TempFolder folder;
    const std::string path = writePng(folder, "hull.png", 8, 4);
    GraphicPile pile;
    pile.Add("centred", path);
    pile.AddResized("resized", path, 6, 10);

    const ImageRef centred = pile.Get("centred");
    EXPECT_EQ(centred->width(), 8);
    EXPECT_EQ(centred->height(), 4);
    // Add puts the handle at the centre, half of 8 by 4. AddResized scales to 6 by 10 and keeps
    // the handle at the top-left corner.
    EXPECT_FLOAT_EQ(centred->handleX, 4.0f);
    EXPECT_FLOAT_EQ(centred->handleY, 2.0f);

    const ImageRef resized = pile.Get("resized");
    EXPECT_EQ(resized->width(), 6);
    EXPECT_EQ(resized->height(), 10);
    EXPECT_FLOAT_EQ(resized->handleX, 0.0f);
    EXPECT_FLOAT_EQ(resized->handleY, 0.0f);
}

TEST(GraphicPile, FilesThatDoNotDecodeAreFatalAndAddNothing) {
    TempFolder folder;
    const std::string gif = folder.write("old.gif", "GIF89a");
    const std::string missing = folder / "missing.png";
    GraphicPile pile;
    expectFatal([&] { pile.Add("old", gif); }, cannotLoad);
    expectFatal([&] { pile.Add("gone", missing); }, cannotLoad);
    expectFatal([&] { pile.AddResized("gone", missing, 4, 4); }, cannotLoad);
    // Neither failed add leaves an entry behind.
    EXPECT_EQ(pile.count(), 0);
}

TEST(GraphicPile, AFileThatCannotBeLoadedIsNamedWithTheReasonBeforeTheMessage) {
    TempFolder folder;
    // GIF bytes under a .png name: the reason comes from the contents, not the extension.
    const std::string gif = folder.write("arrow.png", "GIF89a");
    const std::string missing = folder / "missing.png";
    GraphicPile pile;
    for (const auto& [add, line] :
         {std::pair<std::function<void()>, std::string>{[&] { pile.Add("arrow", gif); },
                                                        gif + ": not a PNG or JPEG image\n"},
          {[&] { pile.AddResized("gone", missing, 4, 4); }, missing + ": no such file\n"}}) {
        auto err = captureStderr();
        expectFatal(add, cannotLoad);
        // The file and its reason are printed on stderr before the fatal message.
        EXPECT_EQ(err.text(), line);
    }
    // In a real exit the reason line and the message both reach stderr, in that order.
    EXPECT_EXIT(pile.Add("arrow", gif), testing::ExitedWithCode(255),
                "arrow\\.png: not a PNG or JPEG image\nCouldnt load image! might not exist!\n");
}

TEST(GraphicPile, AFailureEndsTheProcessWithItsMessageAnd255) {
    GraphicPile pile;
    EXPECT_EXIT(pile.Get("radar"), testing::ExitedWithCode(255),
                "Asked for a graphic \\(by name\\) from a GraphicPile that doesnt exist!");
}

TEST(GraphicPile, PrintNamesListsEveryEntryInOrder) {
    TempFolder folder;
    const std::string path = writePng(folder, "a.png", 1, 1);
    GraphicPile pile;
    // Duplicate names are printed each time, one per line, in the order they were added.
    for (const char* name : {"radar", "arrow", "radar"}) pile.Add(name, path);
    auto out = captureStdout();
    pile.PrintNames();
    EXPECT_EQ(out.text(), "radar\narrow\nradar\n");
}

}  // namespace
