#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What a path names, links followed: a file, a folder, or nothing (also for what is
// neither, such as a device).
enum class FileKind { Nothing, File, Folder };
FileKind fileType(const std::string& path);

// True when the path itself is a symbolic link, whatever it points at.
bool isSymbolicLink(const std::string& path);

// The entries of a folder without "." and "..", sorted by name ignoring ASCII case (folded to upper case)
// (ties in byte order), so that every order the game shows is the same on every
// file system. A missing folder lists nothing.
std::vector<std::string> listFolder(const std::string& path);

// "a/b/c.txt" -> "c.txt"; both "/" and "\" separate folders.
std::string stripDir(std::string_view path);
// "a/b/c.tar.gz" -> "a/b/c.tar"; a dot inside a folder name is not an extension.
std::string stripExt(std::string_view path);

// A relative path joined to the current folder, for messages that must name a file
// wherever the program was started; an absolute path as it is.
std::string absolutePath(const std::string& path);

// One level deep; true when the folder exists afterwards.
bool createFolder(const std::string& path);
// Removes only an empty real folder, never a file or a link.
bool deleteFolder(const std::string& path);
bool createEmptyFile(const std::string& path);

// Writes a temporary file beside the target, syncs it, renames it over the target and
// syncs the folder, so that the new file survives a power cut once this returns true.
// On failure a line on stderr names the file and the result is false. What the failure
// leaves: when writing or renaming fails, the old file, whole; when only the folder's
// sync fails, the new file, already in place but perhaps not yet on the disk. The
// temporary's name is short and of our own pattern; temporaries of that pattern that a
// killed run left in the folder are removed first.
bool saveFileAtomically(const std::string& path, std::string_view bytes);

struct FileContents {
    std::string name;
    std::string bytes;
};

// Saves files of one folder the same safe way, with one sync for all of them (and one of
// the folder after the renames) instead of one per file, so that a thousand files take milliseconds rather than seconds. They go
// into place in the order given (a later file of the same name wins). Whether each file
// was saved; each failure is a line on stderr naming the file. A file that could not be
// written or synced keeps its old one; when only the folder's sync after the renames
// fails, every renamed file is in place yet none counts as saved.
std::vector<bool> saveFilesAtomically(const std::string& folder, const std::vector<FileContents>& files);

// How the saves above sync a folder after their renames: like fsync, given a descriptor
// of the folder (0, or -1 with errno set). Tests put their own in place to see which
// folder is synced and when, or to make the sync fail; an empty one brings back fsync.
void setFolderSync(std::function<int(int)> sync);
