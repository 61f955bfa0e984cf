/*
 * Checks which files listAssetFiles takes from a temporary folder for the image and sound
 * extension sets, and the key and path it gives each one. expectedFiles builds the wanted list
 * from names that are already in listing order.
 */
#include "assets/asset_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/asset_files.h"

namespace {

// Keys in the order the folder lists their files (ignoring case).
std::vector<AssetFile> expectedFiles(const std::string& folderPath, const std::vector<std::string>& names) {
    std::vector<AssetFile> files;
    for (const std::string& name : names) {
        // The key is the name up to its last dot, so "x.y.png" gives "x.y" and ".png" gives an
        // empty key.
        const std::string key = name.substr(0, name.rfind('.'));
        files.push_back({key, folderPath + name});
    }
    return files;
}

TEST(AssetListing, FiltersByExactExtensionAndSkipsResourceForks) {
    TempFolder folder;
    for (const char* name : {"a.png", "B.jpg", "c.PNG", "._a.png", "notes.txt", "x.y.png", ".png", "d.gif",
                             "e.jpeg", "png", "jpg", "s.ogg", "t.wav", "u.OGG", "v._x.wav", "w.mp3", "ogg"})
        folder.write(name, "");

    // Extensions must match in case, so "c.PNG" and "u.OGG" are left out. "._a.png" and "v._x.wav"
    // are skipped too, while ".png" is listed as a file.
    EXPECT_EQ(listAssetFiles(folder.path(), imageExtensions),
              expectedFiles(folder.path() + "/", {".png", "a.png", "B.jpg", "d.gif", "x.y.png"}));
    EXPECT_EQ(listAssetFiles(folder.path(), soundExtensions),
              expectedFiles(folder.path() + "/", {"s.ogg", "t.wav"}));
}

TEST(AssetListing, ATrailingSlashReadsTheSameFilesThroughADoubleSlash) {
    TempFolder folder;
    folder.write("a.png", "");
    const std::vector<AssetFile> plain = listAssetFiles(folder.path(), imageExtensions);
    const std::vector<AssetFile> slashed = listAssetFiles(folder.path() + "/", imageExtensions);
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(slashed.size(), 1u);
    EXPECT_EQ(plain[0].key, slashed[0].key);
    EXPECT_EQ(plain[0].path, folder.path() + "/a.png");
    EXPECT_EQ(slashed[0].path, folder.path() + "//a.png");
}

}  // namespace
