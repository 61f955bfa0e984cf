#include "assets/pfx_info.h"

#include <unordered_map>

#include "assets/portable_file_name.h"
#include "assets/print_line.h"
#include "platform/byte_stream.h"
#include "platform/draw.h"
#include "platform/file_system.h"
#include "platform/load_failure.h"
#include "platform/program.h"

std::optional<std::vector<PfxInfoRef>> pfxInfos;

namespace {

// Effects are found by name at every burst, so the position of each name's first
// definition is kept in a hash map. Definitions join it at the next lookup rather than
// when appended: the keyword reader names a definition only after it joined the list.
struct NameIndex {
    std::unordered_map<std::string, size_t> firstOfName;
    size_t indexed = 0;  // how many definitions of the list it covers, from the front

    void catchUp(const std::vector<PfxInfoRef>& list) {
        for (; indexed < list.size(); ++indexed) firstOfName.try_emplace(list[indexed]->name, indexed);
    }
};

NameIndex nameIndex;

constexpr int32_t blendValue(BlendMode mode) { return static_cast<int32_t>(mode); }

// A trailing blank after the extension is accepted: files saved that way exist.
bool isParticleFileName(std::string_view name) {
    return name.size() >= 10 && (name.ends_with(".particle") || name.ends_with(".particle "));
}

// The whole file name is what must be portable, so a name may end in a blank or a dot;
// "." and ".." stay refused all the same, as names of folders.
bool isSavedName(const std::string& name) {
    return name != "." && name != ".." && isPortableFileName(name + ".particle");
}

}  // namespace

void PfxInfo::InitList() {
    if (pfxInfos) return;
    pfxInfos.emplace();
    nameIndex = {};
}

void PfxInfo::Append(const PfxInfoRef& info) {
    InitList();
    pfxInfos->push_back(info);
}

PfxInfoRef PfxInfo::Find(const std::string& name) {
    if (pfxInfos) {
        nameIndex.catchUp(*pfxInfos);
        const auto found = nameIndex.firstOfName.find(name);
        if (found != nameIndex.firstOfName.end()) return (*pfxInfos)[found->second];
    }
    printLine("Asked for a particle that could not be found: " + name);
    endProgram(1);
}

void PfxInfo::PrintAll() {
    InitList();
    for (const PfxInfoRef& info : *pfxInfos) printLine(info->name);
}

PfxInfoRef PfxInfo::CreateDefault(const std::string& name) {
    auto info = std::make_shared<PfxInfo>();
    info->name = name;
    info->displayType = pointDisplay;
    info->blend = blendValue(BlendMode::Mask);
    info->blendName = "ALPHABLEND";
    info->graphicName = "No Graphic";
    info->initialScale = {1.0f, 1.0f};
    info->finalScale = {5.0f, 5.0f};
    info->initialAlpha = {1.0f, 1.0f};
    info->finalAlpha = {0.0f, 0.0f};
    info->initialColour = {255, 0, 0};
    info->finalColour = {0, 255, 0};
    info->lifetime = {1.0f, 1.0f};
    info->speed = {25, 50};
    info->initialRotation = {1, 360};
    info->rotationSpeed = {-90, 90};
    info->spawnAngle = {1, 360};
    info->spawnWait = {0.05f, 0.05f};
    info->burstCount = {5, 10};
    info->burstEffect = "Nothing";
    Append(info);
    return info;
}

std::vector<UnreadFile> PfxInfo::ReadFolder(const std::string& folder,
                                            const std::function<void(ReadStream&)>& read) {
    const std::string folderPath = folder.ends_with('/') ? folder : folder + "/";
    std::vector<UnreadFile> unread;
    for (const std::string& name : listFolder(folderPath)) {
        if (!isParticleFileName(name)) continue;
        std::optional<ReadStream> stream = ReadStream::open(folderPath + name);
        if (stream) {
            read(*stream);
            continue;
        }
        reportLoadFailure(folderPath + name, lastLoadFailure());
        unread.push_back({name, lastLoadFailure()});
    }
    return unread;
}

void PfxInfo::LoadDir(const std::string& folder, const GraphicPile& pile) {
    ReadFolder(folder, [&pile](ReadStream& stream) { ReadKeyword(stream, pile); });
}

// All files are saved in one batch: a sync per file would make a folder of a thousand
// definitions take seconds.
std::vector<std::string> PfxInfo::SaveAll(const std::string& folder) {
    std::vector<std::string> notWritten;
    if (!pfxInfos) return notWritten;
    std::vector<FileContents> files;
    std::vector<std::string> fileOwners;
    for (const PfxInfoRef& info : *pfxInfos) {
        const std::string fileName = info->name + ".particle";
        if (!isSavedName(info->name)) {
            notWritten.push_back(info->name);
            continue;
        }
        WriteBuffer out;
        info->Write(out);
        files.push_back({fileName, out.bytes()});
        fileOwners.push_back(info->name);
    }
    const std::vector<bool> saved = saveFilesAtomically(folder, files);
    for (size_t i = 0; i < saved.size(); ++i)
        if (!saved[i]) notWritten.push_back(fileOwners[i]);
    return notWritten;
}

void PfxInfo::ReadMembers(ReadStream& stream) {
    isCollection = true;
    members.clear();
    while (!stream.eof()) members.push_back(stream.readLine());
}

void PfxInfo::SetBlendFromName(const std::string& nameRead) {
    if (nameRead == "LIGHTBLEND") {
        blend = blendValue(BlendMode::Light);
        blendName = nameRead;
    } else if (nameRead == "SHADEBLEND") {
        blend = blendValue(BlendMode::Shade);
        blendName = nameRead;
    } else {
        blend = blendValue(BlendMode::Alpha);
        blendName = "ALPHABLEND";
    }
}
