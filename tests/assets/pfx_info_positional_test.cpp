#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/graphic_pile.h"
#include "assets/pfx_info.h"
#include "platform/byte_stream.h"
#include "support/asset_state.h"
#include "support/program_end.h"
#include "support/temp_folder.h"

namespace {

// Every line, the last one included, ends in CRLF.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// A graphic definition with a different value on every line; labels are made to look
// like keywords and like the collection mark, which must not matter. One line past the
// definition follows it.
std::vector<std::string> flameLines() {
    return {"flame", "< Particle Name >", "4", "COLLECTION", "SHADEBLEND", "", "flame_image",
            "< Display Type >", "1", "2", "3", "", "4", "5", "6", "", "0.5", "1.5", "", "2.5", "3.5",
            "", "0.25", "0.75", "", "0.125", "0.375", "", "1.25", "2.25", "", "7", "8", "", "9", "10",
            "", "11", "12", "", "13", "14", "", "15", "16", "", "17", "18", "", "19", "20",
            "", "0.0625", "0.1875", "", "21", "22", "", "23", "24", "", "25", "26", "", "0.5", "",
            "0.875", "", "boom", "line 70"};
}

// What the first `lineCount` lines of flameLines() describe.
PfxInfo flameDefinition(size_t lineCount = 69) {
    PfxInfo info;
    info.name = "flame";
    info.displayType = 4;
    info.blend = 5;
    info.blendName = "SHADEBLEND";
    info.graphicName = "flame_image";
    info.initialColour = {1, 2, 3};
    info.finalColour = {4, 5, 6};
    info.initialScale = {0.5f, 1.5f};
    info.finalScale = {2.5f, 3.5f};
    info.initialAlpha = {0.25f, 0.75f};
    info.finalAlpha = {0.125f, 0.375f};
    info.lifetime = {1.25f, 2.25f};
    info.speed = {7, 8};
    info.acceleration = {9, 10};
    info.initialRotation = {11, 12};
    if (lineCount <= 40) return info;
    info.rotationSpeed = {13, 14};
    info.rotationalAcceleration = {15, 16};
    info.spawnAngle = {17, 18};
    info.spawnDeviation = {19, 20};
    info.spawnWait = {0.0625f, 0.1875f};
    info.burstCount = {21, 22};
    info.gravity = {23, 24};
    info.wind = {25, 26};
    info.drag = 0.5f;
    info.burstChance = 0.875f;
    info.burstEffect = "boom";
    return info;
}

// A 1 x 1 PNG, so a pile can hold a real image.
const std::string onePixelPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01"
    "\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\xf8\xdf\xc0\xf0"
    "\x1f\x00\x06\x80\x02\x7f\x10\x4c\x1b\xe1\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    70);

class PfxInfoPositionalTest : public ::testing::Test {
protected:
    const AssetState state;

    // A null pile with skipping on, so no image is ever looked up.
    static PfxInfoRef readSkippingImages(const std::vector<std::string>& lines) {
        ReadStream stream(joinLines(lines));
        return PfxInfo::ReadOld(stream, nullptr, true);
    }

    // Empty while pfxInfos has not been created.
    static std::vector<std::string> namesInList() {
        std::vector<std::string> names;
        if (pfxInfos)
            for (const PfxInfoRef& info : *pfxInfos) names.push_back(info->name);
        return names;
    }
};

TEST_F(PfxInfoPositionalTest, ReadsEveryValueFromItsLineAndStopsAfterLine69) {
    ReadStream stream(joinLines(flameLines()));
    const PfxInfoRef info = PfxInfo::ReadOld(stream, nullptr, true);

    EXPECT_EQ(*info, flameDefinition());
    EXPECT_FALSE(info->alignToVelocity);
    EXPECT_EQ(stream.readLine(), "line 70");
    ASSERT_TRUE(pfxInfos.has_value());
    ASSERT_EQ(pfxInfos->size(), 1u);
    EXPECT_EQ(pfxInfos->front(), info);
}

TEST_F(PfxInfoPositionalTest, KeepsTheGraphicNameOnlyForGraphicDefinitions) {
    struct Case {
        std::string displayLine;
        int32_t displayType;
        std::string graphicName;
    };
    for (const Case& c : std::vector<Case>{{"4", 4, "flame_image"}, {"$4", 4, "flame_image"},
                                           {"2", 2, ""}, {"4.0 points", 4, "flame_image"}}) {
        std::vector<std::string> lines = flameLines();
        lines[2] = c.displayLine;
        const PfxInfoRef info = readSkippingImages(lines);
        EXPECT_EQ(info->displayType, c.displayType) << c.displayLine;
        EXPECT_EQ(info->graphicName, c.graphicName) << c.displayLine;
        EXPECT_EQ(info->image, nullptr) << c.displayLine;
        EXPECT_EQ(info->burstEffect, "boom") << c.displayLine;
    }
}

// The blend comes only from an exact, case-sensitive name; anything else, an empty line included,
// gives 3 and ALPHABLEND.
TEST_F(PfxInfoPositionalTest, SetsTheBlendFromItsName) {
    struct Case {
        std::string line;
        int32_t blend;
        std::string blendName;
    };
    for (const Case& c : std::vector<Case>{{"ALPHABLEND", 3, "ALPHABLEND"},
                                           {"LIGHTBLEND", 4, "LIGHTBLEND"},
                                           {"SHADEBLEND", 5, "SHADEBLEND"},
                                           {"lightblend", 3, "ALPHABLEND"},
                                           {"", 3, "ALPHABLEND"}}) {
        std::vector<std::string> lines = flameLines();
        lines[4] = c.line;
        const PfxInfoRef info = readSkippingImages(lines);
        EXPECT_EQ(info->blend, c.blend) << c.line;
        EXPECT_EQ(info->blendName, c.blendName) << c.line;
    }
}

TEST_F(PfxInfoPositionalTest, ReadsCollectionsOnlyWhenLineTwoIsExactlyTheMark) {
    struct Case {
        std::string text;
        bool isCollection;
        std::vector<std::string> members;
    };
    const std::vector<Case> cases = {
        {"debris\r\nCOLLECTION\r\nspark\r\n\r\nsmoke\r\n", true, {"spark", "", "smoke"}},
        {"debris\nCOLLECTION\nspark", true, {"spark"}},
        {"debris\r\nCOLLECTION\r\n", true, {}},
        {"debris\r\nCOLLECTION \r\n3\r\n", false, {}},
        {"debris\r\ncollection\r\n3\r\n", false, {}},
    };
    for (const Case& c : cases) {
        pfxInfos.reset();
        ReadStream stream(c.text);
        const PfxInfoRef info = PfxInfo::ReadOld(stream, nullptr, true);
        EXPECT_EQ(info->name, "debris");
        EXPECT_EQ(info->isCollection, c.isCollection) << c.text;
        EXPECT_EQ(info->members, c.members) << c.text;
        EXPECT_EQ(info->displayType, c.isCollection ? 0 : 3) << c.text;
        EXPECT_EQ(namesInList(), std::vector<std::string>{"debris"});
    }
}

// With 40 lines the values after the initial rotation stay at their defaults. With no lines at all
// the blend is still set to 3, ALPHABLEND, and a definition with an empty name is listed.
TEST_F(PfxInfoPositionalTest, AShortFileReadsZerosAndEmptyTextsForTheMissingLines) {
    std::vector<std::string> lines = flameLines();
    lines.resize(40);
    EXPECT_EQ(*readSkippingImages(lines), flameDefinition(40));

    pfxInfos.reset();
    PfxInfo nothingRead;
    nothingRead.blend = 3;
    nothingRead.blendName = "ALPHABLEND";
    EXPECT_EQ(*readSkippingImages({}), nothingRead);
    EXPECT_EQ(namesInList(), std::vector<std::string>{""});
}

// The first line is the name even when it is a label. The third line's label reads as type 0, so
// the graphic name is dropped, and the fifth line's label is no known blend name.
TEST_F(PfxInfoPositionalTest, AKeywordLayoutFileIsReadByLineNumber) {
    const PfxInfoRef info = readSkippingImages({"< Particle Name >", "spark", "< Display Type >", "4",
                                                "< Blending >", "LIGHTBLEND", "< Graphic Name >"});
    EXPECT_EQ(info->name, "< Particle Name >");
    EXPECT_FALSE(info->isCollection);
    EXPECT_EQ(info->displayType, 0);
    EXPECT_EQ(info->blendName, "ALPHABLEND");
    EXPECT_EQ(info->graphicName, "");
}

// With skipping off, the image is the pile's entry under the graphic name; the same file with
// skipping on leaves it null.
TEST_F(PfxInfoPositionalTest, TakesTheImageFromThePileWhenImagesAreNotSkipped) {
    TempFolder folder;
    const auto pile = GraphicPile::Create();
    pile->Add("flame_image", folder.write("flame_image.png", onePixelPng));

    ReadStream stream(joinLines(flameLines()));
    const PfxInfoRef info = PfxInfo::ReadOld(stream, pile.get(), false);
    EXPECT_EQ(info->image, pile->Get("flame_image"));
    EXPECT_NE(info->image, nullptr);

    ReadStream skipped(joinLines(flameLines()));
    EXPECT_EQ(PfxInfo::ReadOld(skipped, pile.get(), true)->image, nullptr);
}

// The image is looked up before the definition is listed. So the program ends with code 255 and
// the pile's message, and the list keeps only the earlier collection, which needed no image.
TEST_F(PfxInfoPositionalTest, AMissingImageEndsTheProgramBeforeTheDefinitionIsListed) {
    const auto pile = GraphicPile::Create();
    readSkippingImages({"earlier", "COLLECTION"});

    ReadStream stream(joinLines(flameLines()));
    const ProgramEnded ended = expectProgramEnd([&] { PfxInfo::ReadOld(stream, pile.get(), false); });
    EXPECT_EQ(ended.code, 255);
    EXPECT_EQ(std::string(ended.what()), "Asked for a graphic (by name) from a GraphicPile that doesnt exist!");
    EXPECT_EQ(namesInList(), std::vector<std::string>{"earlier"});
}

// Only files whose names end in lower-case .particle with something before it are read,
// "trail.particle " included. Each file's first line names its definition, the folder named
// nested.particle is not entered, and images are skipped. The path works with or without a
// trailing slash.
TEST_F(PfxInfoPositionalTest, LoadDirOldReadsParticleFilesWithoutImages) {
    TempFolder folder;
    for (const std::string name : {"smoke.particle", "trail.particle ", "a.particle", ".particle",
                                   "SMOKE.PARTICLE", "notes.txt"})
        folder.write(name, name + "\r\nCOLLECTION\r\nmember\r\n");
    folder.write("flame.particle", joinLines(flameLines()));
    folder.write("nested.particle/inner.particle", "inner\r\nCOLLECTION\r\n");

    for (const std::string& path : {folder.path(), folder.path() + "/"}) {
        pfxInfos.reset();
        PfxInfo::LoadDirOld(path);
        std::vector<std::string> names = namesInList();
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"a.particle", "flame", "smoke.particle", "trail.particle "}))
            << path;
        ASSERT_TRUE(pfxInfos.has_value());
        for (const PfxInfoRef& info : *pfxInfos) EXPECT_EQ(info->image, nullptr);
    }
}

// A folder that does not exist and an empty folder both leave pfxInfos unset rather than empty.
TEST_F(PfxInfoPositionalTest, LoadDirOldOfAMissingOrEmptyFolderCreatesNoList) {
    TempFolder folder;
    PfxInfo::LoadDirOld(folder / "missing");
    EXPECT_FALSE(pfxInfos.has_value());
    PfxInfo::LoadDirOld(folder.path());
    EXPECT_FALSE(pfxInfos.has_value());
}

}  // namespace
