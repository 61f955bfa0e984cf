#pragma once

#include "synth.h"

// The music. "Duty Calls" plays once through in the menus, so it has a beginning and an
// end; the mission tracks loop.
Signal dutyCalls();
Signal openWater();
Signal battleStations();
Signal lastStand();
