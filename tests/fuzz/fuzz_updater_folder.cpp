// A whole folder converted as the updater converts the one it is given: every particle
// file read in the positional layout, every definition written in the keyword layout into
// the folder's "Updated Particles". The input holds the folder's files one after another,
// each begun by a line "=== " and its name; what stands before the first such line is the
// file "first.particle". A name is kept to one entry of the folder.

#include <filesystem>
#include <vector>

#include "assets/pfx_info.h"
#include "fuzz/fuzz_support.h"
#include "updater/particle_updater.h"

namespace {

const std::string fileMark = "=== ";

struct FolderFile {
    std::string name;
    std::string bytes;
};

std::string entryName(std::string name) {
    for (char& c : name)
        if (c == '/' || c == '\0') c = '_';
    if (name.empty() || name == "." || name == "..") name = "_" + name;
    return name;
}

// Splits the input at the lines that begin a file.
std::vector<FolderFile> filesOf(const std::string& input) {
    std::vector<FolderFile> files{{"first.particle", ""}};
    size_t at = 0;
    while (at < input.size()) {
        const size_t lineEnd = std::min(input.find('\n', at), input.size());
        const std::string_view line = std::string_view(input).substr(at, lineEnd - at);
        if (line.starts_with(fileMark))
            files.push_back({entryName(std::string(line.substr(fileMark.size()))), ""});
        else
            files.back().bytes.append(input, at, std::min(lineEnd + 1, input.size()) - at);
        at = lineEnd + 1;
    }
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pfxInfos.emplace();
    return 0;
}

// The folder and the definitions are made afresh for each input, so that one input's
// files and definitions never meet the next one's.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string folder = scratchFolder() / "folder";
    for (const FolderFile& file : filesOf(bytesOf(data, size)))
        scratchFolder().write("folder/" + file.name, file.bytes);
    untilProgramEnd([&] { updateParticleFolder(folder); });
    pfxInfos->clear();
    std::filesystem::remove_all(folder);
    return 0;
}
