#pragma once

#include <vector>

#include "hull_painter.h"

// Every ship hull of the three factions; each name is an image of "PNG SHIP Graphics",
// and each has a "_engine" glow beside it.
std::vector<HullDesign> shipDesigns();
