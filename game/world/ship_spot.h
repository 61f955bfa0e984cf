#pragma once

#include <cstdint>

class Ship;

// A ship where it stands, its position truncated; no ship when it does not qualify.
// The searches for the nearest ship (ShipChoice, NearestGrid) take ships in this form.
struct ShipSpot {
    Ship* ship = nullptr;
    int32_t x = 0, y = 0;
};

// What a search for the nearest ship found.
struct NearestShip {
    Ship* ship = nullptr;         // none when no ship qualified
    int32_t distanceSquared = 0;  // between the truncated positions
};
