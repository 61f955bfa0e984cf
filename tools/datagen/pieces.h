#pragma once

#include <vector>

#include "synth.h"

// The music, each piece as its two stereo channels. "Duty Calls" plays once through in
// the menus, so it has a beginning and an end; the mission tracks loop.
std::vector<Signal> dutyCalls();
std::vector<Signal> openWater();
std::vector<Signal> battleStations();
std::vector<Signal> lastStand();
