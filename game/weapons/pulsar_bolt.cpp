/*
 * Implements the pulsar bolt. Create launches it as any bolt and remembers its full life. Draw
 * compares the life left with that starting life to dim a tail of shrinking ovals trailing behind
 * the head.
 */
#include "game/weapons/pulsar_bolt.h"

#include "game/world/math_util.h"
#include "platform/draw.h"

namespace {

constexpr int tailLength = 40;  // pixels behind the head
constexpr int tailStep = 4;
constexpr double headRadius = 3.0;

}  // namespace

std::shared_ptr<PulsarBolt> PulsarBolt::Create(int x, int y, float angle, int speed, float life, float damage,
                                               int team, World* world) {
    auto bolt = make<PulsarBolt>(x, y, angle, speed, life, damage, team, world);
    bolt->startingLife = life;
    return bolt;
}

void PulsarBolt::Draw(int offsetX, int offsetY) {
    SetBlend(BlendMode::Light);
    SetColor(red, green, blue);
    // A unit vector pointing back along the flight, opposite the bolt's angle.
    const double backX = MathUtil::Cos(angle + 180.0f);
    const double backY = MathUtil::Sin(angle + 180.0f);
    // A bolt made without life has no span to fade over: it shows as at launch.
    const double spent = startingLife == 0 ? 0.0 : (double{startingLife} - life) / startingLife;
    // The alpha scale falls from 0.6 at launch to 0.1 when life is spent. For example, half the
    // life left gives 0.5 × 0.5 + 0.1 = 0.35.
    const double fade = (1.0 - spent) * 0.5 + 0.1;
    // Steps 0, 4 … 40 give eleven ovals. At 20 px behind, remaining is 0.5, giving radius 1.5 and
    // half the fade. The last oval has radius 0 and alpha 0.
    for (int behind = 0; behind <= tailLength; behind += tailStep) {
        const double remaining = static_cast<double>(tailLength - behind) / tailLength;
        SetAlpha(static_cast<float>(remaining * fade));
        const double r = headRadius * remaining;
        // Subtracting r centres each oval on its point of the tail, since DrawOval takes a corner
        // and a size.
        DrawOval(static_cast<float>(x + behind * backX + offsetX - r),
                 static_cast<float>(y + behind * backY + offsetY - r), static_cast<float>(2 * r),
                 static_cast<float>(2 * r));
    }
}
