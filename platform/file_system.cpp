#include "platform/file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <limits.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Folded to upper case, as the file system the content was made on compares names
// (so "_" sorts after the letters).
std::string upperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool folderNameLess(const std::string& a, const std::string& b) {
    const std::string upperA = upperAscii(a);
    const std::string upperB = upperAscii(b);
    return upperA != upperB ? upperA < upperB : a < b;
}

size_t lastSeparator(std::string_view path) { return path.find_last_of("/\\"); }

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

void reportSaveFailure(const std::string& path, int error) {
    std::fprintf(stderr, "could not save %s: %s\n", path.c_str(), std::strerror(error));
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Temporaries get short names of their own, so a target whose name is as long as the
// file system allows can still be saved: the prefix and mkstemp's six letters or digits.
constexpr std::string_view temporaryPrefix = ".tlvsave-";
constexpr size_t temporaryLetters = 6;

bool isTemporaryName(std::string_view name) {
    if (name.size() != temporaryPrefix.size() + temporaryLetters || !name.starts_with(temporaryPrefix))
        return false;
    const auto isLetterOrDigit = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    return std::all_of(name.begin() + ptrdiff_t(temporaryPrefix.size()), name.end(), isLetterOrDigit);
}

// A run killed half-way through a save leaves its temporaries behind; the next save into
// the folder clears them. Only plain files of our own pattern are ever removed.
void removeLeftTemporaries(const std::string& folder) {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return;
    while (const dirent* entry = ::readdir(listing)) {
        if (!isTemporaryName(entry->d_name)) continue;
        struct stat info {};
        if (::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            ::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
    ::closedir(listing);
}

std::string folderOf(const std::string& path) {
    const size_t separator = path.find_last_of('/');
    if (separator == std::string::npos) return ".";
    return separator == 0 ? "/" : path.substr(0, separator);
}

// The bytes in a new temporary file beside `path`, synced when asked; its name, or
// nothing (reported on stderr) when it could not be written.
std::optional<std::string> writeTemporaryBeside(const std::string& path, std::string_view bytes, bool sync) {
    std::string temporary = folderOf(path) + "/" + std::string(temporaryPrefix) + std::string(temporaryLetters, 'X');
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        reportSaveFailure(path, errno);
        return std::nullopt;
    }
    const bool written = ::fchmod(fd, newFileMode()) == 0 && writeAll(fd, bytes) && (!sync || ::fsync(fd) == 0);
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (written && closed) return temporary;
    const int error = written ? errno : writeError;
    ::unlink(temporary.c_str());
    reportSaveFailure(path, error);
    return std::nullopt;
}

bool moveIntoPlace(const std::string& temporary, const std::string& path) {
    if (::rename(temporary.c_str(), path.c_str()) == 0) return true;
    const int error = errno;
    ::unlink(temporary.c_str());
    reportSaveFailure(path, error);
    return false;
}

// Runs `sync` on a descriptor of the folder: 0, or the error. A file system that cannot
// sync a folder (EINVAL) has nothing to do.
int syncFolderBy(const std::string& folder, int (*sync)(int)) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = sync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

// One sync of the whole file system that holds the folder: far cheaper than a sync per
// file when many files were written.
int syncFileSystemOf(const std::string& folder) { return syncFolderBy(folder, ::syncfs); }

std::function<int(int)>& folderSyncInPlace() {
    static std::function<int(int)> sync;
    return sync;
}

// A rename is a change of the folder: until the folder reaches the disk, a power cut can
// bring back the old file, or none.
int syncFolder(const std::string& folder) {
    return syncFolderBy(folder, [](int fd) { return folderSyncInPlace() ? folderSyncInPlace()(fd) : ::fsync(fd); });
}

// One folder sync for the files of a folder that were renamed into place; when it fails,
// none of them counts as saved.
void syncRenames(const std::string& folder, const std::vector<FileContents>& files, std::vector<bool>& saved) {
    if (std::find(saved.begin(), saved.end(), true) == saved.end()) return;
    const int error = syncFolder(folder);
    if (error == 0) return;
    for (size_t i = 0; i < files.size(); ++i) {
        if (saved[i]) reportSaveFailure(folder + "/" + files[i].name, error);
        saved[i] = false;
    }
}

}  // namespace

FileKind fileType(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return FileKind::Nothing;
    if (S_ISDIR(info.st_mode)) return FileKind::Folder;
    return S_ISREG(info.st_mode) ? FileKind::File : FileKind::Nothing;
}

bool isSymbolicLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::vector<std::string> listFolder(const std::string& path) {
    std::vector<std::string> names;
    DIR* folder = ::opendir(path.c_str());
    if (folder == nullptr) return names;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(folder);
    std::sort(names.begin(), names.end(), folderNameLess);
    return names;
}

std::string stripDir(std::string_view path) {
    const size_t separator = lastSeparator(path);
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string stripExt(std::string_view path) {
    const size_t dot = path.find_last_of('.');
    const size_t separator = lastSeparator(path);
    if (dot == std::string_view::npos || (separator != std::string_view::npos && dot < separator))
        return std::string(path);
    return std::string(path.substr(0, dot));
}

std::string absolutePath(const std::string& path) {
    if (path.starts_with('/')) return path;
    char folder[PATH_MAX];
    if (::getcwd(folder, sizeof folder) == nullptr) return path;
    return std::string(folder) + "/" + path;
}

bool createFolder(const std::string& path) {
    return ::mkdir(path.c_str(), 0777) == 0 || fileType(path) == FileKind::Folder;
}

bool deleteFolder(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    return ::rmdir(path.c_str()) == 0;
}

bool createEmptyFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    return ::close(fd) == 0;
}

bool saveFileAtomically(const std::string& path, std::string_view bytes) {
    removeLeftTemporaries(folderOf(path));
    const std::optional<std::string> temporary = writeTemporaryBeside(path, bytes, true);
    if (!temporary || !moveIntoPlace(*temporary, path)) return false;
    const int syncError = syncFolder(folderOf(path));
    if (syncError != 0) reportSaveFailure(path, syncError);
    return syncError == 0;
}

void setFolderSync(std::function<int(int)> sync) { folderSyncInPlace() = std::move(sync); }

std::vector<bool> saveFilesAtomically(const std::string& folder, const std::vector<FileContents>& files) {
    removeLeftTemporaries(folder);
    std::vector<std::optional<std::string>> temporaries;
    for (const FileContents& file : files)
        temporaries.push_back(writeTemporaryBeside(folder + "/" + file.name, file.bytes, false));
    const int syncError = syncFileSystemOf(folder);
    std::vector<bool> saved;
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string path = folder + "/" + files[i].name;
        if (temporaries[i] && syncError != 0) {
            ::unlink(temporaries[i]->c_str());
            reportSaveFailure(path, syncError);
        }
        saved.push_back(temporaries[i] && syncError == 0 && moveIntoPlace(*temporaries[i], path));
    }
    syncRenames(folder, files, saved);
    return saved;
}
