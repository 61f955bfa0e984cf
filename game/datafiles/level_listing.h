#pragma once

#include <string>
#include <vector>

// The campaign: folder + "/" + name for every entry of the folder that ends in ".lvl"
// and does not contain "Random.lvl" (the random-mission template), in listing order.
std::vector<std::string> listLevelFiles(const std::string& folder);
// The same entries as shown on screen: without folder and extension.
std::vector<std::string> listLevelNames(const std::string& folder);
