#pragma once

#include <string>

// Writes what the display shows, from its top-left corner, as an RGBA PNG; false, with a
// line on stderr, when the file cannot be written.
bool writeDisplayPng(const std::string& path, int width, int height);
