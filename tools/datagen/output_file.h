#pragma once

#include <string>

// Everything the generator writes goes through here: a file that cannot be written
// stops the generator with a message, so the build fails instead of leaving a hole.
[[noreturn]] void failWriting(const std::string& path, const std::string& reason);

// Creates the folder (and its parents) when missing.
void makeFolder(const std::string& path);
