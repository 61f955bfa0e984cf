#pragma once

// Everything the world's lists hold: ships and their controllers, the projectiles in
// flight and the active blasts.
#include "game/world/projectile.h"
#include "game/world/ship.h"
#include "game/world/ship_controller.h"
#include "game/world/world_blast.h"
