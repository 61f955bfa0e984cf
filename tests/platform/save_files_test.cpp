#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_system.h"
#include "support/output_capture.h"
#include "support/temp_folder.h"

namespace {

TEST(SaveFilesAtomically, SavesEveryFileInOrderAndLeavesNoTemporary) {
    TempFolder folder;
    folder.write("a.particle", "old");
    const std::vector<bool> saved =
        saveFilesAtomically(folder.path(), {{"a.particle", "first"}, {"b.particle", "b"}, {"a.particle", "later"}});
    EXPECT_EQ(saved, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(TempFolder::read(folder / "a.particle"), "later");
    EXPECT_EQ(TempFolder::read(folder / "b.particle"), "b");
    EXPECT_EQ(listFolder(folder.path()), (std::vector<std::string>{"a.particle", "b.particle"}));
}

TEST(SaveFilesAtomically, AFileThatCannotBePlacedFailsAloneAndIsNamed) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "taken.particle/inside");
    auto errors = captureStderr();
    const std::vector<bool> saved = saveFilesAtomically(folder.path(), {{"taken.particle", "x"}, {"free.particle", "y"}});
    EXPECT_NE(errors.text().find("taken.particle"), std::string::npos);
    EXPECT_EQ(saved, (std::vector<bool>{false, true}));
    EXPECT_EQ(fileType(folder / "taken.particle"), 2);
    EXPECT_EQ(listFolder(folder.path()), (std::vector<std::string>{"free.particle", "taken.particle"}));
}

TEST(SaveFilesAtomically, AMissingFolderSavesNothing) {
    TempFolder folder;
    auto errors = captureStderr();
    EXPECT_EQ(saveFilesAtomically(folder / "missing", {{"a.particle", "x"}}), std::vector<bool>{false});
    EXPECT_NE(errors.text().find("missing/a.particle"), std::string::npos);
    EXPECT_EQ(fileType(folder / "missing"), 0);
}

}  // namespace
