/*
 * Checks how ship types are read from line-based .sfo text. Each value sits on the line after its
 * label, and numbers are read as leading integers, with $ for hexadecimal and % for binary. Text
 * lines keep their spaces and lose only the line ending. Each load appends to the global shipInfos
 * list. A type gets an engine image only when the ship image pile holds its graphic name plus
 * "_engine". LoadAll replaces the list from a folder's matching entries, and Find returns the
 * first exact name match.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "assets/graphic_pile.h"
#include "game/asset_piles.h"
#include "game/world/ship_info.h"
#include "platform/byte_stream.h"
#include "support/output_capture.h"
#include "support/program_state.h"
#include "support/temp_folder.h"

namespace {

const std::string shipFixtures = std::string(TALVORIC_FIXTURES) + "/ship_infos";

// A 2 x 2 opaque PNG, enough for the pile to hold an image of that name.
void writeTinyPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 2;
    image.format = PNG_FORMAT_RGBA;
    // Uses libpng's simplified API: the sixteen bytes are the four RGBA pixels of the 2 x 2 image,
    // and a row stride of 0 lets libpng compute it from the width.
    const unsigned char pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, nullptr)) << path;
}

class ShipInfo : public ProgramStateTest {
protected:

    // A ship image pile holding one tiny image under each of the names.
    void fillShipGraphics(std::initializer_list<std::string> names) {
        // A fresh pile on each call, so engine-image checks see only the names listed here.
        shipGraphics = GraphicPile::Create();
        for (const std::string& name : names) {
            const std::string path = images_.path() + "/" + name + ".png";
            writeTinyPng(path);
            shipGraphics->Add(name, path);
        }
    }

    static std::shared_ptr<shipinfo> loadFixture(const std::string& file) {
        std::optional<ReadStream> stream = ReadStream::open(shipFixtures + "/" + file);
        // A missing fixture is reported, but the function returns null instead of aborting, which
        // leaves the caller's ASSERT_TRUE to stop the test.
        EXPECT_TRUE(stream) << file;
        return stream ? shipinfo::Load(*stream) : nullptr;
    }

    static std::shared_ptr<shipinfo> loadText(const std::string& text) {
        ReadStream stream(text);
        return shipinfo::Load(stream);
    }

    TempFolder images_;
};

TEST_F(ShipInfo, ReadsEveryFieldOfAWindowsLineEndedFile) {
    // Confirms the fixture really uses Windows line endings, so the test proves that \r\n is
    // stripped from every value.
    ASSERT_NE(TempFolder::read(shipFixtures + "/Corvette.sfo").find("\r\n"), std::string::npos);
    fillShipGraphics({"corvette", "corvette_engine"});
    const auto type = loadFixture("Corvette.sfo");
    ASSERT_TRUE(type);
    EXPECT_EQ(type->name, "Corvette");
    EXPECT_EQ(type->graphic, "corvette");
    EXPECT_EQ(type->hasEngineImage, 1);
    EXPECT_EQ(type->tintRed, 200);
    EXPECT_EQ(type->tintGreen, -5);
    EXPECT_EQ(type->tintBlue, 0x1F);  // "$1F"
    EXPECT_EQ(type->radius, 120);
    EXPECT_EQ(type->mass, 3);      // "3.5" stops at the point
    EXPECT_EQ(type->minSpeed, 0);  // "abc" has no digits
    EXPECT_EQ(type->maxSpeed, 250);
    EXPECT_EQ(type->acceleration, 40);
    EXPECT_EQ(type->maxTurnRate, 90);
    EXPECT_EQ(type->turnAcceleration, 5);  // "%101"
    EXPECT_EQ(type->maxHealth, 1000);
    EXPECT_EQ(type->primaryWeapon, "gatling_laser");
    EXPECT_EQ(type->secondaryWeapon, "rocket_launcher");
    EXPECT_EQ(type->damageThreshold, 500);
    EXPECT_EQ(type->heavyDamageThreshold, 250);
    EXPECT_EQ(type->damageEffect, "smoke_small");
    EXPECT_EQ(type->heavyDamageEffect, "smoke_large");
    EXPECT_EQ(type->deathEffect, "ship_explosion");
    EXPECT_EQ(type->deathSound, "ShipExplode");
    EXPECT_EQ(type->faction, 2);
    EXPECT_EQ(type->playerSelectable, 1);
    EXPECT_EQ(type->randomWeight, 7);
    EXPECT_EQ(type->spare, -12);
    // Load itself appends the type to shipInfos; no separate registration call is needed.
    ASSERT_EQ(shipInfos.size(), 1u);
    EXPECT_EQ(shipInfos.front(), type);
}

TEST_F(ShipInfo, LinesPastTheEndOfAShortFileReadAsEmptyAndZero) {
    fillShipGraphics({"skiff", "corvette_engine"});
    const auto type = loadFixture("Skiff.sfo");
    ASSERT_TRUE(type);
    EXPECT_EQ(type->name, "Skiff");
    EXPECT_EQ(type->maxHealth, 80);
    EXPECT_EQ(type->hasEngineImage, 0);  // the pile has "skiff" but no "skiff_engine"
    for (const std::string* text : {&type->primaryWeapon, &type->secondaryWeapon, &type->damageEffect,
                                    &type->heavyDamageEffect, &type->deathEffect, &type->deathSound})
        EXPECT_EQ(*text, "");
    for (const int* number : {&type->damageThreshold, &type->heavyDamageThreshold, &type->faction,
                              &type->playerSelectable, &type->randomWeight, &type->spare})
        EXPECT_EQ(*number, 0);
}

TEST_F(ShipInfo, AnEmptyStreamGivesAnEmptyType) {
    // Even an empty stream yields a non-null type and adds it to the list.
    const auto type = loadText("");
    EXPECT_EQ(type->name, "");
    EXPECT_EQ(type->maxSpeed, 0);
    EXPECT_EQ(type->hasEngineImage, 0);
    EXPECT_EQ(shipInfos.size(), 1u);
}

TEST_F(ShipInfo, TextLinesAreKeptWholeAndNamesCompareExactly) {
    fillShipGraphics({"raider_engine"});
    // The first line is the label. "Raider " keeps its trailing space and " raider" its leading
    // one, so the engine lookup asks for " raider_engine", and Find needs the exact spacing and
    // case.
    const auto type = loadText("label\r\nRaider \r\n raider\r\n");
    EXPECT_EQ(type->name, "Raider ");
    EXPECT_EQ(type->graphic, " raider");
    EXPECT_EQ(type->hasEngineImage, 0);  // " raider_engine" is not "raider_engine"
    EXPECT_EQ(shipinfo::Find("Raider "), type);
    EXPECT_EQ(shipinfo::Find("Raider"), nullptr);
    EXPECT_EQ(shipinfo::Find("raider "), nullptr);
}

TEST_F(ShipInfo, WithoutAShipImagePileNoTypeHasAnEngineImage) {
    EXPECT_EQ(loadFixture("Corvette.sfo")->hasEngineImage, 0);
}

// Copies the fixtures into a folder that also holds entries the loader must pass over.
class ShipFolder : public ShipInfo {
protected:
    // Copies the two fixtures and adds decoys: a name containing .sfo but ending in .bak, an
    // upper-case .SFO, a .txt, and a directory named like a ship file. It also adds Zcorvette, a
    // Corvette cut off at its Size label and given radius 999 with nothing after it.
    void SetUp() override {
        for (const char* file : {"Corvette.sfo", "Skiff.sfo"})
            std::filesystem::copy_file(shipFixtures + "/" + file, folder_ / file);
        const std::string corvette = TempFolder::read(shipFixtures + "/Corvette.sfo");
        folder_.write("Backup.sfo.bak", "label\nBackup\n");
        folder_.write("Upper.SFO", "label\nUpper\n");
        folder_.write("notes.txt", "label\nNotes\n");
        folder_.write("Zcorvette.sfo", corvette.substr(0, corvette.find("Size")) + "Size\r\n999\r\n");
        std::filesystem::create_directory(folder_ / "Hangar.sfo");
    }

    TempFolder folder_;
};

TEST_F(ShipFolder, LoadsEveryEntryContainingTheExtensionInListingOrder) {
    auto err = captureStderr();
    // Backup.sfo.bak loads because matching is on containing .sfo, while Upper.SFO does not
    // because matching is case-sensitive. The directory is skipped with exactly one line on
    // stderr.
    shipinfo::LoadAll(folder_.path(), ".sfo");
    const std::string errors = err.text();

    std::vector<std::string> names;
    for (const auto& type : shipInfos) names.push_back(type->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Backup", "Corvette", "Skiff", "Corvette"}));
    // The folder named like a ship file is skipped, with a note naming it.
    EXPECT_NE(errors.find("Hangar.sfo"), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

TEST_F(ShipFolder, FindGivesTheFirstTypeOfADuplicatedName) {
    shipinfo::LoadAll(folder_.path(), ".sfo");
    // Corvette.sfo and Zcorvette.sfo both load the name Corvette. Find returns the earlier one
    // with radius 120, while the later one with radius 999 sits last in the list.
    const auto found = shipinfo::Find("Corvette");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->radius, 120);
    EXPECT_EQ(shipInfos.back()->radius, 999);
    EXPECT_EQ(shipinfo::Find("Upper"), nullptr);
    EXPECT_EQ(shipinfo::Find(""), nullptr);
}

TEST_F(ShipFolder, EachLoadReplacesTheTypesOfTheOneBefore) {
    shipinfo::LoadAll(folder_.path(), ".sfo");
    // The .bak pass finds only Backup.sfo.bak and drops the four types from the .sfo pass.
    shipinfo::LoadAll(folder_.path(), ".bak");
    ASSERT_EQ(shipInfos.size(), 1u);
    EXPECT_EQ(shipInfos.front()->name, "Backup");
    EXPECT_EQ(shipinfo::Find("Corvette"), nullptr);

    // A folder that does not exist empties the list instead of keeping the previous types.
    shipinfo::LoadAll(folder_ / "missing", ".sfo");
    EXPECT_TRUE(shipInfos.empty());
    EXPECT_EQ(shipinfo::Find("Backup"), nullptr);
}

TEST_F(ShipFolder, PrintAllListsTheNamesInLoadOrder) {
    shipinfo::LoadAll(folder_.path(), ".sfo");
    auto out = captureStdout();
    shipinfo::PrintAll();
    EXPECT_EQ(out.text(),
              "shipInfo shipInfos contents:\nBackup\nCorvette\nSkiff\nCorvette\n");
}

}  // namespace
