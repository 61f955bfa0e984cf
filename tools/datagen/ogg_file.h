#pragma once

#include <string>
#include <vector>

// Writes mono samples (-1 to 1) as Ogg Vorbis. The stream serial number comes from the
// file name, so the same samples always give the same bytes.
void writeOgg(const std::string& path, const std::vector<float>& samples, int rate, float quality);
