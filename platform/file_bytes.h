#pragma once

#include <optional>
#include <string>

// A whole file read into memory through a read-only handle; nothing when it cannot be read.
// The image and sound decoders work from memory so that a short file is just a short buffer.
std::optional<std::string> readFileBytes(const std::string& path);
