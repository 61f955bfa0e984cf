#pragma once

class AIControls;

// Speed and heading control for the AI: each function reads its controller's ship and
// sets the controller's throttle or steer flag for this frame. Near the goal they touch
// the ship directly instead of overshooting: the speed snaps to the wanted value and the
// turn rate eases off. They also keep the ship's heading within 0..360, which the ship
// itself never does. A controller without a ship (or a ship without a type, for speed)
// is left alone.
class Steering {
public:
    // Throttles toward the wanted speed; within one frame's acceleration of it, the speed
    // is written directly. The snap ignores the type's speed limits.
    static void SetSpeed(AIControls& controller, int wanted);
    // Steers the shorter way round toward the heading.
    static void TurnTo(AIControls& controller, float wanted);
    // Steers toward the direction of the point, truncated before it is wrapped.
    static void TurnToPoint(AIControls& controller, int x, int y);
    // Steers toward the direction opposite to the point.
    static void TurnAwayFrom(AIControls& controller, int x, int y);
};
