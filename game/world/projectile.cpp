/*
 * Base shot behaviour: launch sets the starting state, and each update moves the shot by velocity
 * times frame time and spends its life until that falls below zero.
 */
#include "game/world/projectile.h"

#include "game/frame_time.h"
#include "game/world/math_util.h"

void Projectile::Update() { moveAndAge(); }

void Projectile::Draw(int, int) {}

void Projectile::Collide(Ship&) {}

ReachBox Projectile::reach() { return {}; }

void Projectile::launch(int atX, int atY, float angle, int speed, float lifeSeconds, float harm, int side,
                        World* in) {
    x = static_cast<float>(atX);
    y = static_cast<float>(atY);
    // The speed is split along the angle: at 90 degrees Cos is 0 and Sin is 1, so all of it goes
    // into velocityY, down the screen.
    velocityX = static_cast<float>(double{MathUtil::Cos(angle)} * speed);
    velocityY = static_cast<float>(double{MathUtil::Sin(angle)} * speed);
    life = lifeSeconds;
    damage = harm;
    team = side;
    world = in;
}

bool Projectile::moveAndAge() {
    x = static_cast<float>(double{x} + double{velocityX} * frameTime);
    y = static_cast<float>(double{y} + double{velocityY} * frameTime);
    life = static_cast<float>(double{life} - frameTime);
    if (life >= 0) return false;
    dead = 1;
    return true;
}
