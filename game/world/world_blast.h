#pragma once

#include "game/world/reach_box.h"

class Ship;

// A blast as the world runs it: once a frame the world updates each one and then offers
// it every ship of another side within its reach. The blasts themselves are the
// weapons' (Blast).
class WorldBlast {
public:
    virtual ~WorldBlast() = default;

    virtual void Update() = 0;
    virtual void Affect(Ship& ship) = 0;
    virtual ReachBox reach() const = 0;

    int team = 0;  // the side that made it; ships of that side are spared
};
