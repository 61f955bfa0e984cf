#include "updater/particle_updater.h"

#include <algorithm>
#include <vector>

#include "assets/pfx_info.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/file_system.h"

namespace {

const std::string outputFolderName = "Updated Particles";

// An empty folder left by an earlier run is made afresh. A file or a link of that name is
// never removed and nothing is written through it: a link could send the files anywhere.
// Returns why the folder cannot take the files, or "" when it can.
std::string prepareOutputFolder(const std::string& output) {
    deleteFolder(output);
    createFolder(output);
    if (isSymbolicLink(output)) return output + " is a link, and nothing is written through a link.";
    if (fileType(output) == FileKind::File) return output + " is a file, not a folder.";
    if (fileType(output) != FileKind::Folder) return "the folder " + output + " could not be made.";
    return "";
}

// Names each source file that was not read, with why, then one file per definition that
// could not be written, each once.
std::string savedNotice(const std::string& output, const std::vector<UnreadFile>& unread,
                        const std::vector<std::string>& notWritten) {
    std::string notice = "The new PFX files have been saved in " + output;
    if (unread.empty() && notWritten.empty()) return notice;
    notice += ", except these, which could not be saved:";
    for (const UnreadFile& file : unread) notice += "\n" + file.name + ": " + file.reason;
    std::vector<std::string> listed;
    for (const std::string& name : notWritten) {
        if (std::find(listed.begin(), listed.end(), name) != listed.end()) continue;
        listed.push_back(name);
        notice += "\n" + name + ".particle";
    }
    return notice;
}

}  // namespace

std::string updateParticleFolder(const std::string& folder) {
    const std::vector<UnreadFile> unread = PfxInfo::LoadDirOld(folder);
    const std::string output = folder + "/" + outputFolderName;
    const std::string problem = prepareOutputFolder(output);
    if (!problem.empty()) return "No updates made: " + problem;
    return savedNotice(output, unread, PfxInfo::SaveAll(output));
}

void runParticleUpdater() {
    setAppTitle("Talvoric Particle FX Updater");
    Notify("Select a folder that contains old-style particle FX");
    const std::string folder = RequestDir("Particle Folder", "");
    if (folder.empty()) {
        Notify("No updates made.");
        return;
    }
    Notify(updateParticleFolder(folder));
}
