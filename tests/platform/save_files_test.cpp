/*
 * Checks that saveFilesAtomically and saveFileAtomically replace files without leaving
 * temporaries. Each entry reports its own result, and a failure is written to stderr with the
 * target path. Both savers go through a folder-sync hook set with setFolderSync. The parameterised
 * suite uses that hook to see the renamed file already in place, and to make the sync fail.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/file_system.h"
#include "support/named_cases.h"
#include "support/output_capture.h"
#include "support/platform_state.h"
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
    // A non-empty folder sits where taken.particle should go. That entry fails and is named on
    // stderr, while free.particle is still saved.
    std::filesystem::create_directories(folder / "taken.particle/inside");
    auto errors = captureStderr();
    const std::vector<bool> saved = saveFilesAtomically(folder.path(), {{"taken.particle", "x"}, {"free.particle", "y"}});
    EXPECT_NE(errors.text().find("taken.particle"), std::string::npos);
    EXPECT_EQ(saved, (std::vector<bool>{false, true}));
    EXPECT_EQ(fileType(folder / "taken.particle"), FileKind::Folder);
    EXPECT_EQ(listFolder(folder.path()), (std::vector<std::string>{"free.particle", "taken.particle"}));
}

TEST(SaveFilesAtomically, AMissingFolderSavesNothing) {
    TempFolder folder;
    auto errors = captureStderr();
    // The failure message shows the missing folder joined with the file name, and the folder is
    // not created.
    EXPECT_EQ(saveFilesAtomically(folder / "missing", {{"a.particle", "x"}}), std::vector<bool>{false});
    EXPECT_NE(errors.text().find("missing/a.particle"), std::string::npos);
    EXPECT_EQ(fileType(folder / "missing"), FileKind::Nothing);
}

// Both ways of saving end with a sync of the folder, once the new file is in place.
struct Saver {
    const char* name;
    // Saves bytes into a file of the test's folder and returns whether the save succeeded. Each
    // instantiation supplies one such function, either the single-file saver or the one that takes
    // a list of files.
    bool (*save)(const TempFolder& folder, const std::string& file, const std::string& bytes);
};
void PrintTo(const Saver& saver, std::ostream* out) { *out << saver.name; }

class FolderSyncOfASave : public testing::TestWithParam<Saver> {
protected:
    const PlatformState state;
    TempFolder folder;

    bool save(const std::string& bytes) const { return GetParam().save(folder, "Scores.qvd", bytes); }
};

TEST_P(FolderSyncOfASave, ComesAfterTheRenameAndIsOfTheTargetsFolder) {
    folder.write("Scores.qvd", "old");
    struct stat target {};
    ASSERT_EQ(::stat(folder.path().c_str(), &target), 0);
    std::vector<std::string> seenInPlace;
    // The hook receives the descriptor being synced. It is checked to be the target's folder, by
    // inode, and the file must already hold the new bytes. Recording exactly one "new" proves the
    // rename came first and the sync ran once.
    setFolderSync([&](int fd) {
        struct stat synced {};
        EXPECT_EQ(::fstat(fd, &synced), 0);
        EXPECT_TRUE(S_ISDIR(synced.st_mode));
        EXPECT_EQ(synced.st_ino, target.st_ino);
        seenInPlace.push_back(TempFolder::read(folder / "Scores.qvd"));
        return 0;
    });
    EXPECT_TRUE(save("new"));
    EXPECT_EQ(seenInPlace, std::vector<std::string>{"new"});
}

TEST_P(FolderSyncOfASave, ThatFailsLeavesTheNewFileInPlaceAndReportsTheSaveFailed) {
    folder.write("Scores.qvd", "old");
    // The sync fails with EIO. The save then reports false and names the file, but the rename has
    // already happened, so the new bytes stay.
    setFolderSync([](int) {
        errno = EIO;
        return -1;
    });
    auto errors = captureStderr();
    EXPECT_FALSE(save("new"));
    EXPECT_NE(errors.text().find(folder / "Scores.qvd"), std::string::npos) << errors.text();
    EXPECT_EQ(TempFolder::read(folder / "Scores.qvd"), "new");
    EXPECT_EQ(listFolder(folder.path()), std::vector<std::string>{"Scores.qvd"});
}

INSTANTIATE_TEST_SUITE_P(
    Savers, FolderSyncOfASave,
    testing::Values(Saver{"OneFile",
                          [](const TempFolder& folder, const std::string& file, const std::string& bytes) {
                              return saveFileAtomically(folder / file, bytes);
                          }},
                    Saver{"FilesOfAFolder",
                          [](const TempFolder& folder, const std::string& file, const std::string& bytes) {
                              // A one-entry list gives a one-element result.
                              return bool(saveFilesAtomically(folder.path(), {{file, bytes}}).front());
                          }}),
    caseName<Saver>);

}  // namespace
