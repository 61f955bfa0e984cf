#pragma once

#include <string>

// "PNG AMB Graphics": the seamless ocean tile and the cloud.
void drawSceneryArt(const std::string& folder);
