#pragma once

#include <memory>
#include <string>
#include <vector>

class ShipController;
class ShipWeapon;
struct WorldEffects;
class shipinfo;

// One vessel of a mission. It decides nothing: its controller steers, throttles and
// fires it, the world moves and draws it once a frame, weapons and blasts damage and
// push it. All its limits come from its ship type. Every change per frame is scaled
// by frameTime; angles are degrees (0 along +x, 90 down the screen).
//
// A ship is alive while its health is above 0. The damage that ends it kills it once;
// after that it neither moves, fires, draws nor regenerates.
class Ship {
public:
    // Each frame an idle turn rate is multiplied by dampingFactor(turnDamping, frameTime)
    // and the push velocity by dampingFactor(driftDamping, frameTime).
    static constexpr float turnDamping = -5.0f;
    static constexpr float driftDamping = 0.1f;
    static constexpr double dampingFactor(float damping, double seconds) {
        return 1.0 - (1.0 - damping) * seconds;
    }

    // A ship at (x, y) with heading 0, full health, its type's minimum speed and no
    // weapon yet (WeaponFactory::CreateArmedShip mounts the type's two). It enters no
    // list of the world; the caller adds it. A ship cannot be built without a type:
    // null then.
    static std::shared_ptr<Ship> Create(int x, int y, std::shared_ptr<shipinfo> type, WorldEffects* world);

    // Update and Draw are the world's two calls each frame; they are virtual so that
    // the world's passes can be exercised with stand-in ships.
    virtual ~Ship() = default;

    // One frame of a living ship: Move, Drift, UpdateWeapons, DamageEffects.
    virtual void Update();
    // Smoke for a damaged hull, heavier below the type's heavy damage threshold.
    void DamageEffects();
    // A negative amount heals. The blow that takes health to 0 or below bursts the
    // death effect and plays the death sound, once.
    void TakeDamage(float amount);
    // Fire the weapon in that slot, when there is one.
    void FirePrimary();
    void FireSecondary();
    // Mounts the weapon (nothing for null) into the first empty slot; with both slots
    // taken it is only updated and drawn, never fired.
    void AddWeapon(std::shared_ptr<ShipWeapon> weapon);
    void UpdateWeapons();
    void DrawWeapons(int offsetX, int offsetY);
    // Along the heading by the speed, then turns by the turn rate, which dies away in a
    // frame in which the ship was not steered.
    void Move();
    // By the push velocity, which damps and is cut to 0 below 3 px/s on each axis.
    void Drift();
    // Adds step x force / mass along the angle to the push velocity; a step of -1 means
    // this frame's frameTime. A massless type is not pushed.
    void Push(int angle, float force, float step);
    // Regenerates, then draws the engine glow (when the type has an engine image), the
    // hull and the weapons at the ship's position plus the camera offset. Leaves the
    // rotation at the heading, alpha 1, alpha blending and the type's tint as colour.
    virtual void Draw(int offsetX, int offsetY);
    // One frame of steering or throttle, clamped on the side they move toward.
    void TurnLeft();
    void TurnRight();
    void Accelerate();
    void Decelerate();

    // Back references; neither owns. Of its world the ship needs only what its smoke,
    // wreck and death sound go out through.
    WorldEffects* world = nullptr;
    ShipController* controller = nullptr;
    std::shared_ptr<shipinfo> type;
    // The ship owns its weapons; the slots point into this list.
    std::vector<std::shared_ptr<ShipWeapon>> weapons;
    ShipWeapon* primaryWeapon = nullptr;
    ShipWeapon* secondaryWeapon = nullptr;
    float x = 0.0f, y = 0.0f;
    float heading = 0.0f;   // the ship never wraps it; the AI does
    float turnRate = 0.0f;  // degrees per second, positive clockwise on the screen
    float speed = 0.0f;     // pixels per second along the heading
    float health = 0.0f;
    float pushX = 0.0f, pushY = 0.0f;  // pixels per second, damped on their own
    int turning = 0;                   // -1 left, +1 right, 0 not steered since the last Move

private:
    void burst(const std::string& effect) const;
    void regenerate();
    void drawEngineGlow(float screenX, float screenY) const;
};
