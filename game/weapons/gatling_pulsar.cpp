/*
 * Builds the gatling pulsar, a bolt gun that fires volleys of pulsar bolts from alternating sides.
 * Its reloadStep replaces the single shot with up to five FireShot calls, chosen by the single,
 * twin and quad flags. It widens the lateral offset for the outer pair. Its range is cut to the
 * share of reach over which a pulsar bolt still counts.
 */
#include "game/weapons/gatling_pulsar.h"

#include "game/weapons/pulsar_bolt.h"
#include "platform/truncate.h"

namespace {

// A pulsar bolt fades before it has flown its full span; held as a 32-bit real.
constexpr float effectiveShare = 0.7f;

}  // namespace

std::shared_ptr<GatlingPulsar> GatlingPulsar::Create(Ship* ship, World* world) {
    auto gun = std::make_shared<GatlingPulsar>();
    gun->setUp(ship, world,
               {.damage = 3.0f,
                .reloadTime = 0.5f,
                .name = "Gatling Pulsar",
                .spread = 0,
                .boltSpeed = 700,
                .boltLife = 0.5f,
                .boltLength = 15,
                .boltWidth = 1.2f,
                .red = 255,
                .green = 255,
                .blue = 0});
    gun->lateralOffset = 8;
    gun->quad = 1;
    gun->twin = 1;
    gun->single = 0;
    return gun;
}

// For example, with the owner still: 700 px/s × 0.5 s = 350. Times the float 0.7, which is just
// under seven tenths, this comes to a little under 245 and truncates to 244.
int GatlingPulsar::GetRange() const { return truncToInt(reach() * effectiveShare); }

float GatlingPulsar::FiringArc() const { return 3.0f; }

void GatlingPulsar::reloadStep() {
    if (single == 1) FireShot();
    // Each pair of FireShot calls alternates sides, so it puts one bolt on each side.
    if (twin == 1 || quad == 1) {
        FireShot();
        FireShot();
    }
    if (quad == 1) {
        // The outer pair fires from twice the offset, 8 becoming 16 px. Halving a doubled integer
        // is exact, so the inner offset is restored for the next step.
        lateralOffset *= 2;
        FireShot();
        FireShot();
        lateralOffset = truncToInt(lateralOffset * 0.5);
    }
}

std::shared_ptr<Bolt> GatlingPulsar::createBolt(int x, int y, float angle, int speed) const {
    return PulsarBolt::Create(x, y, angle, speed, boltLife, damage, ownerTeam(), world);
}
