#pragma once

// Everything the world's lists hold: ships and their controllers, the projectiles in
// flight and the active blasts.
#include "game/weapons/blast.h"
#include "game/weapons/projectile.h"
#include "game/world/ship.h"
#include "game/world/ship_controller.h"
