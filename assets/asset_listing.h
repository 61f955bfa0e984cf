#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Lower case only, compared with the last four characters of a name.
inline constexpr std::array<std::string_view, 3> imageExtensions = {".jpg", ".gif", ".png"};
inline constexpr std::array<std::string_view, 2> soundExtensions = {".ogg", ".wav"};

// One file a folder loader takes: its pile key (the name without its last extension)
// and its path.
struct AssetFile {
    std::string key;
    std::string path;
    friend bool operator==(const AssetFile&, const AssetFile&) = default;
};

// The files of the folder with one of the extensions, in folder order; a name
// containing "._" is skipped. The path is always folder + "/" + name, so a folder given
// with a trailing "/" gets two. A missing folder gives none, with a line on stderr
// naming it. The folder loaders and the prefetch that decodes ahead of them both list
// a folder this way, so they agree on its files.
std::vector<AssetFile> listAssetFiles(const std::string& folder,
                                      std::span<const std::string_view> extensions);
