#include "assets/asset_listing.h"

#include <cstdio>

#include "platform/file_system.h"

namespace {

// Resource-fork companions ("._name") are never assets; the extension test is exact.
bool accepted(std::string_view name, std::span<const std::string_view> extensions) {
    if (name.find("._") != std::string_view::npos || name.size() < 4) return false;
    const std::string_view extension = name.substr(name.size() - 4);
    for (const std::string_view wanted : extensions)
        if (extension == wanted) return true;
    return false;
}

}  // namespace

std::vector<AssetFile> listAssetFiles(const std::string& folder,
                                      std::span<const std::string_view> extensions) {
    const std::string folderPath = folder + "/";
    // Nothing fails here, but a lookup in the empty pile will; this line says why.
    if (fileType(folderPath) != FileKind::Folder) std::fprintf(stderr, "%s: no such folder\n", folder.c_str());
    std::vector<AssetFile> files;
    for (const std::string& name : listFolder(folderPath))
        if (accepted(name, extensions)) files.push_back({stripExt(stripDir(name)), folderPath + name});
    return files;
}
