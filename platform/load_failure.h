#pragma once

#include <string>

// Why the last image or sound file read on this thread gave nothing ("not a PNG or JPEG
// image"), kept like errno so that the code that knows the path can name the file and
// the reason before it gives up. The decoders and the file reader set it.
const std::string& lastLoadFailure();
void setLoadFailure(std::string reason);

// One line on standard error: "path: reason".
void reportLoadFailure(const std::string& path, const std::string& reason);
