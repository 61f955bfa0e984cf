/*
 * Tests the platform file helpers against a real temporary folder: file kinds, sorted listings,
 * path stripping, folder creation and deletion, and atomic saving. The atomic-save tests fork a
 * child under a 1 KiB file-size limit, so a 64 KiB save fails or is killed part-way. The parent
 * then checks that the old file is still whole and which names are left in the folder.
 * `leftByAKilledSave` is shared by the two tests that need a stale temporary to exist before the
 * next save runs.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/file_system.h"
#include "support/output_capture.h"
#include "support/temp_folder.h"

namespace {

TEST(FileSystem, FileTypeTellsNothingFileAndFolder) {
    TempFolder folder;
    const std::string file = folder.write("a.txt", "x");
    // A path that does not exist gives `Nothing`, not an error.
    EXPECT_EQ(fileType(folder / "missing"), FileKind::Nothing);
    EXPECT_EQ(fileType(file), FileKind::File);
    EXPECT_EQ(fileType(folder.path()), FileKind::Folder);
}

TEST(FileSystem, ListingIsSortedIgnoringCaseWithoutDotEntries) {
    TempFolder folder;
    // The names mix a leading digit, the same letter in both cases, an underscore and a name with
    // no extension, so the expected order pins down how the listing compares names.
    for (const char* name : {"b.lvl", "A.lvl", "a.lvl", "02 Two.lvl", "10 Ten.lvl", "_x", "C"})
        folder.write(name, "");
    // `C` after `b.lvl` shows that case is ignored, since in plain byte order upper case comes
    // first. `A.lvl` and `a.lvl` compare equal without case, and the upper-case one is listed
    // first.
    const std::vector<std::string> expected = {"02 Two.lvl", "10 Ten.lvl", "A.lvl", "a.lvl", "b.lvl", "C", "_x"};
    EXPECT_EQ(listFolder(folder.path()), expected);
    // Listing a missing folder gives an empty list rather than failing.
    EXPECT_EQ(listFolder(folder / "missing"), std::vector<std::string>{});
}

// One path with the results expected from `stripDir` and `stripExt`.
struct PathCase {
    const char* path;
    const char* withoutFolder;
    const char* withoutExtension;
};

// The cases show that backslash also separates folders and only the last dot counts (`c.tar.gz`
// becomes `c.tar`). A dot inside a folder name is not an extension, a trailing separator leaves an
// empty name, and `.hidden` loses everything to `stripExt`.
TEST(FileSystem, StripDirAndStripExt) {
    const PathCase cases[] = {
        {"Data/PFX Infos/smoke.particle", "smoke.particle", "Data/PFX Infos/smoke"},
        {"a\\b\\c.tar.gz", "c.tar.gz", "a\\b\\c.tar"},
        {"folder.v2/name", "name", "folder.v2/name"},
        {"plain", "plain", "plain"},
        {"trailing/", "", "trailing/"},
        {".hidden", ".hidden", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stripDir(c.path), c.withoutFolder) << c.path;
        EXPECT_EQ(stripExt(c.path), c.withoutExtension) << c.path;
    }
}

TEST(FileSystem, CreateAndDeleteFolders) {
    TempFolder folder;
    EXPECT_TRUE(createFolder(folder / "new"));
    // Creating a folder that already exists still reports success.
    EXPECT_TRUE(createFolder(folder / "new"));
    EXPECT_EQ(fileType(folder / "new"), FileKind::Folder);
    // Missing parents are not created, so this fails.
    EXPECT_FALSE(createFolder(folder / "no/such/parent"));
    EXPECT_TRUE(deleteFolder(folder / "new"));
    EXPECT_EQ(fileType(folder / "new"), FileKind::Nothing);
}

// `deleteFolder` only removes empty real folders: a folder with contents, a plain file and a link
// to a folder are all refused.
TEST(FileSystem, DeleteFolderNeverRemovesFilesLinksOrContents) {
    TempFolder folder;
    const std::string file = folder.write("full/inside.txt", "keep");
    folder.write("plain.txt", "keep");
    ASSERT_EQ(::symlink((folder / "full").c_str(), (folder / "link").c_str()), 0);
    EXPECT_FALSE(deleteFolder(folder / "full"));
    EXPECT_FALSE(deleteFolder(folder / "plain.txt"));
    EXPECT_FALSE(deleteFolder(folder / "link"));
    EXPECT_EQ(TempFolder::read(file), "keep");
    // `isSymbolicLink` looks at the link itself, so `link` is a link even though it points at a
    // folder, while `full` is not.
    EXPECT_TRUE(isSymbolicLink(folder / "link"));
    EXPECT_FALSE(isSymbolicLink(folder / "full"));
}

TEST(FileSystem, CreateEmptyFileTruncates) {
    TempFolder folder;
    const std::string file = folder.write("f.qvd", "old");
    // An existing file is cut to zero bytes rather than left as it was.
    EXPECT_TRUE(createEmptyFile(file));
    EXPECT_EQ(TempFolder::read(file), "");
}

TEST(SaveFileAtomically, ReplacesTheFileAndLeavesNoTemporary) {
    TempFolder folder;
    const std::string file = folder.write("Scores.qvd", "old");
    EXPECT_TRUE(saveFileAtomically(file, "new contents"));
    EXPECT_EQ(TempFolder::read(file), "new contents");
    // Only the target remains in the folder, so no temporary file outlives a successful save.
    EXPECT_EQ(listFolder(folder.path()), std::vector<std::string>{"Scores.qvd"});
}

TEST(SaveFileAtomically, ReplacesALinkRatherThanWritingThroughIt) {
    TempFolder folder;
    const std::string elsewhere = folder.write("elsewhere.txt", "untouched");
    ASSERT_EQ(::symlink(elsewhere.c_str(), (folder / "target").c_str()), 0);
    EXPECT_TRUE(saveFileAtomically(folder / "target", "mine"));
    // The file the link pointed at keeps its contents; the link is replaced rather than written
    // through.
    EXPECT_EQ(TempFolder::read(elsewhere), "untouched");
    // After the save, `target` is a file of its own instead of a link.
    EXPECT_FALSE(isSymbolicLink(folder / "target"));
}

TEST(SaveFileAtomically, AnInterruptedSaveLeavesTheOldFileWhole) {
    TempFolder folder;
    const std::string file = folder.write("Preferences.qvd", "the old settings");
    // The child may write only 1 KiB, so the save of 64 KiB fails half-way.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ignoring `SIGXFSZ` turns going over the limit into a failed write instead of the child
        // being killed. This lets `saveFileAtomically` return false, and the exit code then
        // carries that result.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(saveFileAtomically(file, std::string(65536, 'x')) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Exit code 1 means the save reported failure rather than claiming success.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(TempFolder::read(file), "the old settings");
    // The failed save removed its own temporary.
    EXPECT_EQ(listFolder(folder.path()), std::vector<std::string>{"Preferences.qvd"});
}

// Saves a file of 64 KiB in a child that is killed by the file-size limit half-way
// through, as a run can be killed during any save; the names it left in the folder.
std::vector<std::string> leftByAKilledSave(const TempFolder& folder, const std::string& file) {
    const pid_t child = ::fork();
    if (child == 0) {
        // With the default action, `SIGXFSZ` kills the child in the middle of the save, so the
        // save has no chance to clean up after itself.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        saveFileAtomically(file, std::string(65536, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Checks that the child really died from the size limit and not from some other cause.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
    std::vector<std::string> left;
    for (const std::string& name : listFolder(folder.path()))
        if (folder / name != file) left.push_back(name);
    return left;
}

TEST(SaveFileAtomically, TheNextSaveIntoTheFolderRemovesWhatAKilledSaveLeft) {
    TempFolder folder;
    const std::string file = folder.write("Scores.qvd", "old scores");
    const std::vector<std::string> left = leftByAKilledSave(folder, file);
    ASSERT_EQ(left.size(), 1u) << "the temporary";
    // The temporary has a short name, no more than 16 characters.
    EXPECT_LE(left[0].size(), 16u) << left[0];
    EXPECT_EQ(TempFolder::read(file), "old scores");

    // Saving a different file into the same folder also clears the temporary left by the killed
    // save.
    EXPECT_TRUE(saveFileAtomically(folder / "Preferences.qvd", "prefs"));
    EXPECT_EQ(listFolder(folder.path()), (std::vector<std::string>{"Preferences.qvd", "Scores.qvd"}));
}

TEST(SaveFileAtomically, OnlyNamesOfItsOwnTemporaryPatternAreRemoved) {
    TempFolder folder;
    const std::string file = folder.write("Scores.qvd", "old scores");
    const std::vector<std::string> left = leftByAKilledSave(folder, file);
    ASSERT_EQ(left.size(), 1u);
    const std::string temporary = left[0];
    // `lastChanged` is the temporary's name with its last character dropped. The names built below
    // differ from the temporary by one character added, dropped or swapped, so each one only
    // nearly matches its pattern.
    const std::string lastChanged = temporary.substr(0, temporary.size() - 1);
    const std::vector<std::string> keptFiles = {temporary + "x", lastChanged, "x" + temporary, lastChanged + "!",
                                                lastChanged + ".", temporary.substr(1)};
    for (const std::string& name : keptFiles) folder.write(name, "keep");
    // The last character is swapped for one it cannot already be, so this folder name fits the
    // pattern without being the temporary itself.
    const std::string folderOfThePattern = lastChanged + (temporary.back() == 'a' ? "b" : "a");
    std::filesystem::create_directory(folder / folderOfThePattern);
    // The same trick gives a symbolic link a name that fits the pattern.
    const std::string linkOfThePattern = lastChanged + (temporary.back() == 'c' ? "d" : "c");
    ASSERT_EQ(::symlink(file.c_str(), (folder / linkOfThePattern).c_str()), 0);

    // `saveFilesAtomically` takes a folder and a list of name and contents pairs, and returns one
    // result for each file.
    EXPECT_TRUE(saveFilesAtomically(folder.path(), {{"a.particle", "a"}}).at(0));
    // Near-miss files keep their contents, and pattern-shaped folders and links are kept. Only the
    // real leftover regular file is removed.
    for (const std::string& name : keptFiles) EXPECT_EQ(TempFolder::read(folder / name), "keep") << name;
    EXPECT_EQ(fileType(folder / folderOfThePattern), FileKind::Folder);
    EXPECT_TRUE(isSymbolicLink(folder / linkOfThePattern));
    EXPECT_EQ(fileType(folder / temporary), FileKind::Nothing);
}

TEST(SaveFileAtomically, ANameAsLongAsTheFileSystemAllowsCanBeSaved) {
    TempFolder folder;
    // 246 `n` characters plus the 9 of `.particle` make 255, the usual longest file name a file
    // system allows.
    const std::string longest = std::string(255 - 9, 'n') + ".particle";
    EXPECT_TRUE(saveFileAtomically(folder / longest, "long"));
    EXPECT_EQ(TempFolder::read(folder / longest), "long");
    EXPECT_EQ(listFolder(folder.path()), std::vector<std::string>{longest});
}

TEST(SaveFileAtomically, FailsClearlyWhenTheFolderIsMissing) {
    TempFolder folder;
    auto err = captureStderr();
    EXPECT_FALSE(saveFileAtomically(folder / "missing/file.txt", "x"));
    // The error written to stderr names the path that could not be saved.
    EXPECT_NE(err.text().find("missing/file.txt"), std::string::npos);
}

}  // namespace
