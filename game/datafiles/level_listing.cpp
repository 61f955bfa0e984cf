/*
 * Filters a folder listing down to level files and strips folder and extension for display.
 */
#include "game/datafiles/level_listing.h"

#include "platform/file_system.h"

std::vector<std::string> listLevelFiles(const std::string& folder) {
    std::vector<std::string> files;
    for (const std::string& entry : listFolder(folder)) {
        // The size check keeps compare from throwing on names shorter than four characters.
        const bool isLevel = entry.size() >= 4 && entry.compare(entry.size() - 4, 4, ".lvl") == 0;
        // Any name containing Random.lvl is skipped, not only one equal to it.
        if (isLevel && entry.find("Random.lvl") == std::string::npos) files.push_back(folder + "/" + entry);
    }
    return files;
}

std::vector<std::string> listLevelNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::string& path : listLevelFiles(folder)) names.push_back(stripExt(stripDir(path)));
    return names;
}
