#pragma once

#include <string>
#include <vector>

// Writes samples (-1 to 1), one list per channel (all of one length), as Ogg Vorbis.
// The stream serial number comes from the file name, so the same samples always give
// the same bytes.
void writeOgg(const std::string& path, const std::vector<std::vector<float>>& channels, int rate, float quality);
