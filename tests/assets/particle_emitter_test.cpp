/*
 * Tests particles from start to finish. Particle::Create turns a definition and scripted random
 * draws into starting values. ParticleEmitter's Burst and Emit spawn particles, Update moves,
 * fades and removes them, and Draw culls, colours, blends and batches them on a real display.
 * Definitions come from the fixture's define helper, which registers them by name. Most tests
 * Burst one particle, Update once and inspect emitter->particles. The draw tests place particles
 * by hand instead, so no random draw decides what reaches the screen, and they read back single
 * pixels or the renderer's draw state.
 */
#include "assets/particle_emitter.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "particle_emitter_fixture.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/gl/renderer.h"
#include "platform/random.h"

namespace {

// Particle::Create draws in a fixed order; the scripted r values below are chosen so
// that every one of the 14 draws lands on a distinct, recognisable value.
TEST_F(ParticleEmitterTest, CreateDrawsItsFourteenValuesInOrder) {
    const PfxInfoRef info = define("ordered", [](PfxInfo& i) {
        i.spawnDeviation = {0, 9};
        i.spawnAngle = {0, 99};
        i.speed = {100, 199};
        i.acceleration = {0, 9};
        i.burstChance = 0.5f;
        i.initialRotation = {0, 9};
        i.rotationSpeed = {0, 99};
        i.rotationalAcceleration = {0, 9};
        i.lifetime = {0.0f, 4.0f};
        i.initialAlpha = {0.0f, 1.0f};
        i.finalAlpha = {0.0f, 1.0f};
        i.initialScale = {0.0f, 8.0f};
        i.finalScale = {0.0f, 8.0f};
    });
    // An integer range takes its minimum plus the truncated draw times its width plus one, and a
    // real range takes its minimum plus the draw times (max − min). So speed is 100 + trunc(0.505
    // × 100) = 150, lifetime is 0.5 × 4 = 2, and initial and final scale are 0.5 × 8 = 4 and 0.25
    // × 8 = 2, which gives a scale rate of (2 − 4) / 2 = −1 per second.
    scriptRandomDraws({0.15, 0.25, 0.0, 0.505, 0.35, 0.75, 0.45, 0.605, 0.75, 0.5, 0.25, 0.75, 0.5, 0.25});
    const Particle p = Particle::Create(info, 100, 200, 0);

    EXPECT_EQ(p.x, 101);  // deviation x: 0 + trunc(0.15 * 10)
    EXPECT_EQ(p.y, 202);  // deviation y
    // spawn angle 0, speed 150, acceleration 3: straight along +x
    EXPECT_EQ(p.velocityX, 150);
    EXPECT_EQ(p.velocityY, 0);
    EXPECT_EQ(p.accelerationX, 3);
    EXPECT_EQ(p.burst, 0);  // 0.75 > 0.5
    EXPECT_EQ(p.rotation, 4);
    EXPECT_EQ(p.rotationSpeed, 60);
    EXPECT_EQ(p.rotationAcceleration, 7);
    EXPECT_EQ(p.life, 2);
    EXPECT_EQ(p.alpha, 0.25f);
    EXPECT_EQ(p.alphaRate, 0.25f);  // to a final alpha of 0.75 over 2 seconds
    EXPECT_EQ(p.scale, 4);
    EXPECT_EQ(p.scaleRate, -1);  // to a final scale of 2
    EXPECT_EQ(p.definition, info);
}

TEST_F(ParticleEmitterTest, TheBurstFlagIsSetWhenTheDrawIsNotAboveTheChance) {
    const struct {
        float chance;
        double draw;
        int flag;
    } cases[] = {{1.0f, 0.999, 1}, {0.25f, 0.25, 1}, {0.25f, 0.26, 0}, {0.0f, 0.0, 1}, {0.0f, 0.001, 0}};
    for (const auto& c : cases) {
        const PfxInfoRef info = define("chancy", [&](PfxInfo& i) { i.burstChance = c.chance; });
        // Five zero draws go first so that the draw under test is the sixth, the one Create spends
        // on the burst flag.
        scriptRandomDraws({0, 0, 0, 0, 0, c.draw});
        EXPECT_EQ(Particle::Create(info, 0, 0, 0).burst, c.flag) << c.chance << " " << c.draw;
        resetRandom();
    }
}

// With 500 particles the random deviation covers its whole range, and every particle must land at
// or to the right of and below the burst point, within 0 to 10 on each axis.
TEST_F(ParticleEmitterTest, SpawnDeviationOnlyAddsToTheBurstPoint) {
    const PfxInfoRef info = define("spread", [](PfxInfo& i) {
        i.spawnDeviation = {0, 10};
        i.burstCount = {500, 500};
    });
    emitter->Burst(info, 50, 60, 0);
    for (const Particle& p : emitter->particles) {
        EXPECT_GE(p.x, 50);
        EXPECT_LE(p.x, 60);
        EXPECT_GE(p.y, 60);
        EXPECT_LE(p.y, 70);
    }
}

TEST_F(ParticleEmitterTest, AlignedParticlesTurnToTheirDirectionOfMotion) {
    const PfxInfoRef info = define("aligned", [](PfxInfo& i) {
        i.alignToVelocity = true;
        i.speed = {20, 20};
        i.spawnAngle = {45, 45};
        i.initialRotation = {10, 10};
    });
    // The burst angle adds to the spawn angle of 45, giving a heading of 90.
    emitter->Burst(info, 0, 0, 45);  // moving straight down the screen
    EXPECT_NEAR(emitter->particles.front().rotation, 45 + 10 + 90, 1e-4);
}

// A particle starting still at (0, 0), moving at speed along +x.
PfxInfoRef mover(const std::function<void(PfxInfo&)>& adjust) {
    return define("mover", [&](PfxInfo& i) {
        i.speed = {100, 100};
        adjust(i);
    });
}

// Each case traces one Update. Velocity changes first and position then moves by the new velocity,
// so acceleration 20 over 0.5 s gives 100 + 10 = 110 and x = 55. Drag scales velocity by (1 − drag
// × seconds), which is 0 at drag 4 for 0.25 s and −1 for 0.5 s, reversing the particle. Wind moves
// the position by (+3, −5) without touching the velocity.
TEST_F(ParticleEmitterTest, MotionFollowsAccelerationGravityDragAndWind) {
    const struct {
        const char* what;
        std::function<void(PfxInfo&)> adjust;
        float seconds;
        float velocityX, velocityY, x, y;
    } cases[] = {
        {"plain", [](PfxInfo&) {}, 0.5f, 100, 0, 50, 0},
        {"acceleration",
         [](PfxInfo& i) {
             i.acceleration = {20, 20};
         },
         0.5f, 110, 0, 55, 0},
        {"gravity",
         [](PfxInfo& i) {
             i.gravity = {-40, 8};
         },
         0.5f, 80, 4, 40, 2},
        {"wind",
         [](PfxInfo& i) {
             i.wind = {6, -10};
         },
         0.5f, 100, 0, 53, -5},
        {"drag stops", [](PfxInfo& i) { i.drag = 4; }, 0.25f, 0, 0, 0, 0},
        {"drag reverses", [](PfxInfo& i) { i.drag = 4; }, 0.5f, -100, 0, -50, 0},
        {"drag halves", [](PfxInfo& i) { i.drag = 1; }, 0.5f, 50, 0, 25, 0},
        {"paused",
         [](PfxInfo& i) {
             i.gravity = {5, 5};
         },
         0.0f, 100, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Clearing keeps front() on this case's particle; each case redefines "mover" with its own
        // adjustment.
        emitter->particles.clear();
        emitter->Burst(mover(c.adjust), 0, 0, 0);
        emitter->Update(c.seconds);
        const Particle& p = emitter->particles.front();
        EXPECT_EQ(p.velocityX, c.velocityX) << c.what;
        EXPECT_EQ(p.velocityY, c.velocityY) << c.what;
        EXPECT_EQ(p.x, c.x) << c.what;
        EXPECT_EQ(p.y, c.y) << c.what;
    }
}

// After 0.5 s of a 2 s life a quarter of each change has happened: red 0→200 gives 50, green 200→0
// gives 150, alpha 1→0 gives 0.75 and scale 1→9 gives 3, while the unchanged blue stays 100.
TEST_F(ParticleEmitterTest, ColourAlphaAndScaleChangeLinearlyOverTheLife) {
    const PfxInfoRef info = define("fade", [](PfxInfo& i) {
        i.lifetime = {2.0f, 2.0f};
        i.initialColour = {0, 200, 100};
        i.finalColour = {200, 0, 100};
        i.initialAlpha = {1.0f, 1.0f};
        i.finalAlpha = {0.0f, 0.0f};
        i.initialScale = {1.0f, 1.0f};
        i.finalScale = {9.0f, 9.0f};
    });
    emitter->Burst(info, 0, 0, 0);
    emitter->Update(0.5f);
    const Particle& p = emitter->particles.front();
    EXPECT_EQ(p.life, 1.5f);
    EXPECT_EQ(p.red, 50);
    EXPECT_EQ(p.green, 150);
    EXPECT_EQ(p.blue, 100);
    EXPECT_EQ(p.alpha, 0.75f);
    EXPECT_EQ(p.scale, 3);
    // Another 1.5 s brings life to exactly 0, and the particle is removed on that same update.
    emitter->Update(1.5f);
    EXPECT_TRUE(emitter->particles.empty()) << "dies exactly when its life runs out";
}

TEST_F(ParticleEmitterTest, RotationSpeedStaysWhole) {
    // At a frame of 1/64 s an acceleration of 30 adds 0.47: nothing away from zero, a
    // whole degree toward it.
    const struct {
        int32_t speed, acceleration, after;
    } cases[] = {{10, 30, 10}, {10, -30, 9}, {-10, -30, -10}, {-10, 30, -9}, {10, 64, 11}, {0, 640, 10}};
    // The sum is truncated toward zero. So 10 − 0.47 becomes 9 and −10 + 0.47 becomes −9, while 10
    // + 64/64 is exactly 11 and 0 + 640/64 is exactly 10.
    for (const auto& c : cases) {
        emitter->particles.clear();
        emitter->Burst(define("spin",
                              [&](PfxInfo& i) {
                                  i.rotationSpeed = {c.speed, c.speed};
                                  i.rotationalAcceleration = {c.acceleration, c.acceleration};
                              }),
                       0, 0, 0);
        emitter->Update(1.0f / 64);
        const Particle& p = emitter->particles.front();
        EXPECT_EQ(p.rotationSpeed, c.after) << c.speed << " + " << c.acceleration;
        // The rotation moves by the new whole speed over the frame, so a speed of 11 turns it by
        // 11/64.
        EXPECT_EQ(p.rotation, c.after / 64.0f);
    }
}

// An Update of 0 seconds still drops a particle whose lifetime is 0. It leaves the live particle's
// position, velocity and life untouched despite its gravity.
TEST_F(ParticleEmitterTest, APausedUpdateOnlyRemovesTheDead) {
    define("spent", [](PfxInfo& i) { i.lifetime = {0.0f, 0.0f}; });
    const PfxInfoRef live = mover([](PfxInfo& i) { i.gravity = {3, 3}; });
    emitter->Burst(PfxInfo::Find("spent"), 0, 0, 0);
    emitter->Burst(live, 7, 8, 0);
    // Taken as a copy, because removing the dead particle moves the live one to the front.
    const Particle before = emitter->particles.back();
    emitter->Update(0.0f);
    ASSERT_EQ(namesOf(*emitter), std::vector<std::string>{"mover"});
    const Particle& after = emitter->particles.front();
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.velocityX, before.velocityX);
    EXPECT_EQ(after.life, before.life);
}


// Eight frames of 0.125 s span 1 s, and a spawn wait of 0.25 s allows one particle per 0.25 s of
// that, giving 4.
TEST_F(ParticleEmitterTest, EmitSpawnsOncePerSpawnWait) {
    const PfxInfoRef info = define("stream", [](PfxInfo& i) { i.spawnWait = {0.25f, 0.25f}; });
    for (int frame = 0; frame < 8; ++frame) {
        emitter->Emit(info, 0, 0, 0);
        emitter->Update(0.125f);
    }
    EXPECT_EQ(emitter->particles.size(), 4u);
}

// With no spawn wait every Emit spawns. Emitting a collection spawns one particle per member, so
// the two-member "both" adds 2, making 3.
TEST_F(ParticleEmitterTest, EmitWithoutAWaitSpawnsOncePerCall) {
    const PfxInfoRef info = define("gush");
    const PfxInfoRef both = defineCollection("both", {"gush", "gush"});
    emitter->Emit(info, 0, 0, 0);
    EXPECT_EQ(emitter->particles.size(), 1u);
    emitter->Emit(both, 0, 0, 0);
    EXPECT_EQ(emitter->particles.size(), 3u);
}

// Drawing, on an 800 x 600 display.
class ParticleDrawTest : public ParticleEmitterTest {
protected:
    // Each draw test starts on a freshly opened and cleared 800 × 600 display, where undrawn
    // pixels read as 0.
    void SetUp() override {
        ASSERT_TRUE(openDisplay(800, 600, 0, 60));
        clearDisplay();
    }

    // One particle of its own look, placed by hand.
    Particle& place(const PfxInfoRef& info, float x, float y, float scale, int red, int green, int blue,
                    float alpha = 1) {
        // Built directly rather than through Create, so no random draw is spent. A life of 1 keeps
        // it alive, and fields not set here keep their defaults.
        Particle particle;
        particle.definition = info;
        particle.life = 1;
        particle.x = x;
        particle.y = y;
        particle.scale = scale;
        particle.red = static_cast<float>(red);
        particle.green = static_cast<float>(green);
        particle.blue = static_cast<float>(blue);
        particle.alpha = alpha;
        emitter->particles.push_back(particle);
        return emitter->particles.back();
    }
    // Masks the pixel to its low 24 bits so the top byte never takes part in a comparison.
    static uint32_t rgbAt(int x, int y) { return readDisplayPixels(x, y, 1, 1).pixels.at(0) & 0xFFFFFFu; }
};

// Packs red into the low byte, then green, then blue, the layout rgbAt reads back.
uint32_t rgb(uint32_t red, uint32_t green, uint32_t blue) { return red | green << 8 | blue << 16; }

TEST_F(ParticleDrawTest, OnlyParticlesNearTheScreenAreDrawn) {
    // 128 times the scale before the left and top edges, 64 times beyond the right and bottom.
    const struct {
        float x, y, scale;
        int offsetX, offsetY;
        bool drawn;
    } cases[] = {
        {-100, 300, 1, 0, 0, true},  {-130, 300, 1, 0, 0, false}, {860, 300, 1, 0, 0, true},
        {870, 300, 1, 0, 0, false},  {400, -100, 1, 0, 0, true},  {400, -130, 1, 0, 0, false},
        {400, 660, 1, 0, 0, true},   {400, 670, 1, 0, 0, false},  {-250, 300, 2, 0, 0, true},
        {-260, 300, 2, 0, 0, false}, {30, 300, 1, -130, 0, true}, {30, 300, 1, -160, 0, false},
    };
    const PfxInfoRef info = define("dot", [](PfxInfo& i) { i.displayType = PfxInfo::pointDisplay; });
    // Cases sit on either side of each margin. At x −100 the particle is drawn and at −130 it is
    // not; at 860 it is drawn and at 870 it is not (800 + 64). At scale 2 the left margin doubles
    // to 256. The draw offset is added to the position, so x 30 with offset −130 sits at −100.
    for (const auto& c : cases) {
        emitter->particles.clear();
        place(info, c.x, c.y, c.scale, 200, 0, 0);
        // The colour is reset to white before each Draw, so the draw state shows red 200 only when
        // this particle set its colour.
        SetColor(1, 1, 1);
        emitter->Draw(c.offsetX, c.offsetY);
        EXPECT_EQ(drawState().red == 200, c.drawn) << c.x << ", " << c.y << " scale " << c.scale;
    }
}

// The expected pixels show blend 4 adding to what lies below and blend 5 multiplying it. Blend 0
// mixes by alpha, a display type of 7 draws nothing, and a point covers one pixel at any scale.
TEST_F(ParticleDrawTest, EachParticleDrawsInItsOwnColourAndBlend) {
    const PfxInfoRef square = define("square", [](PfxInfo& i) { i.blend = 3; });
    const PfxInfoRef light = define("light", [](PfxInfo& i) { i.blend = 4; });
    const PfxInfoRef shade = define("shade", [](PfxInfo& i) { i.blend = 5; });
    const PfxInfoRef unset = define("no blending line", [](PfxInfo& i) { i.blend = 0; });
    const PfxInfoRef oval = define("oval", [](PfxInfo& i) { i.displayType = PfxInfo::ovalDisplay; });
    const PfxInfoRef dot = define("dot", [](PfxInfo& i) { i.displayType = PfxInfo::pointDisplay; });
    const PfxInfoRef nothing = define("nothing drawn", [](PfxInfo& i) { i.displayType = 7; });

    place(square, 100, 100, 20, 200, 0, 0);
    place(light, 100, 100, 20, 0, 100, 0);  // adds to the red square
    place(square, 200, 100, 20, 255, 255, 255);
    place(shade, 200, 100, 20, 128, 64, 255);  // multiplies the white square
    Particle& faded = place(unset, 300, 100, 20, 200, 0, 0, 0.5f);
    faded.red = 200.9f;                                  // colours are truncated
    place(oval, 400, 100, 20, 0, 0, 255).rotation = 45;  // ovals are never turned
    place(dot, 500, 100, 20, 0, 255, 0);
    place(nothing, 600, 100, 20, 255, 255, 255);
    emitter->Draw(0, 0);

    EXPECT_EQ(rgbAt(100, 100), rgb(200, 100, 0));
    EXPECT_EQ(rgbAt(200, 100), rgb(128, 64, 255));
    // The truncated red of 200 at alpha 0.5 over black gives 100, within one for rounding.
    const uint32_t half = rgbAt(300, 100);
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 100, 1) << "alpha-blended at half over black";
    EXPECT_EQ(rgbAt(400, 100), rgb(0, 0, 255));
    EXPECT_EQ(rgbAt(409, 100), rgb(0, 0, 255)) << "an upright oval reaches its right edge";
    EXPECT_EQ(rgbAt(500, 100), rgb(0, 255, 0));
    EXPECT_EQ(rgbAt(501, 100), 0u) << "a point is one pixel whatever its scale";
    EXPECT_EQ(rgbAt(600, 100), 0u);
    EXPECT_EQ(drawState().rotation, 0);
}

// The 4 × 4 image is white and mid-handled, so scaling grows it around the particle's position,
// and each particle's colour tints it, making the red particle's square red.
TEST_F(ParticleDrawTest, ImageParticlesAreScaledAroundTheirHandleAndShareOneDrawCall) {
    Pixmap pixels;
    pixels.width = pixels.height = 4;
    pixels.pixels.assign(16, 0xFFFFFFFFu);
    ImageRef image = CreateImage(std::move(pixels));
    MidHandleImage(*image);
    const PfxInfoRef info = define("sprite", [&](PfxInfo& i) {
        i.displayType = PfxInfo::graphicDisplay;
        i.image = image;
        i.blend = 4;
    });
    const PfxInfoRef imageless =
        define("imageless", [](PfxInfo& i) { i.displayType = PfxInfo::graphicDisplay; });
    place(imageless, 50, 50, 5, 255, 255, 255);
    for (int i = 0; i < 1000; ++i) place(info, 100, 100, 5, 0, 0, 1);
    place(info, 300, 300, 5, 255, 0, 0);
    // Flushing first means the count below covers only what Draw queues. All 1001 image particles
    // must go out in one call, and the particle without an image draws nothing.
    Renderer::instance().flush();
    const long before = drawCallCount();
    emitter->Draw(0, 0);
    Renderer::instance().flush();
    EXPECT_EQ(drawCallCount() - before, 1);
    EXPECT_EQ(drawState().scaleX, 1) << "the scale is set back";

    // 4 pixels at scale 5: 20 pixels across, centred on the particle.
    EXPECT_EQ(rgbAt(300, 300), rgb(255, 0, 0));
    // The 20-pixel square spans 290 to 309, so 291 and 309 fall inside and 288 falls outside.
    EXPECT_EQ(rgbAt(291, 309), rgb(255, 0, 0));
    EXPECT_EQ(rgbAt(288, 300), 0u);
    EXPECT_EQ(rgbAt(50, 50), 0u) << "no image, nothing drawn";
}

}  // namespace
