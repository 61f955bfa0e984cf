// Draws every image of the five image folders, and the particle effects in play, onto one
// picture with the game's own renderer, so a person can look the art over:
// content_sheet.png in the build folder. Beside it, mission_sheet.png: a real mission
// frame in the middle of a fight with a dense high cloud right over the player's ship,
// to see that ships and shots stay plain under the sky.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/graphic_pile.h"
#include "assets/particle_emitter.h"
#include "assets/pfx_info.h"
#include "built_data.h"
#include "game/asset_piles.h"
#include "game/backdrop/ocean_environment.h"
#include "game/hud/hud.h"
#include "game/mission/mission.h"
#include "game/sound/music_player.h"
#include "game/world/ship.h"
#include "game/world/ship_info.h"
#include "game/world/world.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/random.h"
#include "support/output_capture.h"
#include "support/program_state.h"
#include "tools/balance/autoplay.h"
#include "tools/screenshots/display_capture.h"

namespace {

constexpr int sheetWidth = 1280;
constexpr int sheetHeight = 1024;

void label(const std::string& text, float x, float y) {
    SetBlend(BlendMode::Alpha);
    SetAlpha(1.0f);
    SetRotation(0.0f);
    SetScale(1.0f, 1.0f);
    SetColor(255, 255, 255);
    DrawText(text, x, y);
}

void panel(float x, float y, float width, float height, int grey, float alpha) {
    SetBlend(BlendMode::Alpha);
    SetAlpha(alpha);
    SetRotation(0.0f);
    SetScale(1.0f, 1.0f);
    SetColor(grey, grey, grey);
    DrawRect(x, y, width, height);
}

// An image centred at (x, y), scaled to fit a box of `fit` pixels (never enlarged past
// `most`), in the current colour and alpha.
void fitted(const Image& image, float x, float y, float fit, float most, BlendMode blend) {
    const float scale = std::min(most, fit / static_cast<float>(std::max(image.width(), image.height())));
    SetBlend(blend);
    SetScale(scale, scale);
    DrawImage(image, x, y);
    SetScale(1.0f, 1.0f);
}

// Every ship as the game draws it: the engine glow added under the tinted hull.
void drawShips(float top) {
    label("PNG SHIP Graphics (x1.6 at most, engines on)", 10, top);
    const float cell = 180.0f;
    int column = 0;
    float y = top + 90.0f;
    for (const auto& type : shipInfos) {
        const float x = 95.0f + cell * static_cast<float>(column);
        SetRotation(0.0f);
        SetAlpha(0.9f);
        SetColor(255, 255, 255);
        const ImageRef hull = shipGraphics->Get(type->graphic);
        if (type->hasEngineImage)
            fitted(*shipGraphics->Get(type->graphic + "_engine"), x, y, 170, 1.6f, BlendMode::Light);
        SetAlpha(1.0f);
        SetColor(type->tintRed, type->tintGreen, type->tintBlue);
        fitted(*hull, x, y, 170, 1.6f, BlendMode::Alpha);
        label(type->name, x - 40, y + 62);
        if (++column == 7) {
            column = 0;
            y += 160.0f;
        }
    }
}

void drawPile(const GraphicPile& pile, const std::string& title, float x, float y, float cell, float most,
              BlendMode blend, int red, int green, int blue) {
    label(title, x, y);
    for (int i = 0; i < pile.count(); ++i) {
        SetColor(red, green, blue);
        SetAlpha(1.0f);
        SetRotation(0.0f);
        fitted(*pile.GetByIndex(i), x + cell * (static_cast<float>(i) + 0.5f), y + 20 + cell * 0.5f, cell - 8,
               most, blend);
    }
}

// Effects in play: one-off bursts a moment after they went off, and the per-frame ones
// along a short path, as a moving ship or rocket leaves them.
void drawEffects(float top) {
    label("Particle effects in play", 10, top);
    auto emitter = ParticleEmitter::Create();
    const char* bursts[] = {"ship_explosion_small", "ship_explosion_large", "shrapnel_explosion", "firebomb",
                            "rith_explosion",       "gatling_laser_hit",    "rocket_launch"};
    const char* trails[] = {"damage_smoke", "damage_fire",        "missile_trail",   "white_smoke_puff",
                            "laser_fire",   "rith_damage_plasma", "hull_damage_fire"};
    const float cell = 180.0f;
    const float burstY = top + 110.0f, trailY = top + 290.0f;
    for (int frame = 0; frame < 48; ++frame) {
        for (int i = 0; i < 7; ++i) {
            const int x = static_cast<int>(cell * (static_cast<float>(i) + 0.5f));
            if (frame == 36) emitter->Burst(PfxInfo::Find(bursts[i]), x, static_cast<int>(burstY), 0);
            emitter->Burst(PfxInfo::Find(trails[i]), x + 60 - frame * 3, static_cast<int>(trailY), 0);
        }
        emitter->Update(1.0f / 60.0f);
    }
    for (int i = 0; i < 7; ++i) {
        label(bursts[i], cell * static_cast<float>(i) + 10, burstY + 70);
        label(trails[i], cell * static_cast<float>(i) + 10, trailY + 40);
    }
    emitter->Draw(0, 0);
}

// Both sheets draw the built content.
class ContactSheet : public ProgramStateTest {
protected:
    void SetUp() override { useBuiltAssets(); }
};

TEST_F(ContactSheet, DrawsEveryImageOntoOnePicture) {
    ASSERT_TRUE(openDisplay(sheetWidth, sheetHeight, 0, 60)) << "run with SDL_VIDEODRIVER=offscreen";
    clearDisplay();

    SetBlend(BlendMode::Solid);
    SetColor(255, 255, 255);
    TileImage(*environmentGraphics->Get("ocean"), 0, 0);
    drawShips(8);
    panel(0, 350, sheetWidth, 372, 0, 0.35f);
    drawEffects(354);

    panel(0, 722, sheetWidth, 302, 0, 0.6f);
    drawPile(*pfxGraphics, "PNG PFX Graphics (light blend, orange)", 10, 728, 70, 2.0f, BlendMode::Light, 255,
             170, 90);
    drawPile(*weaponGraphics, "PNG WEAP Graphics (x3)", 520, 728, 70, 3.0f, BlendMode::Alpha, 255, 255, 255);
    drawPile(*environmentGraphics, "PNG AMB Graphics", 680, 728, 90, 1.0f, BlendMode::Alpha, 230, 230, 230);
    label("PNG UI Graphics", 10, 820);
    SetColor(255, 255, 255);
    SetAlpha(1.0f);
    fitted(*uiGraphics->Get("loading"), 210, 920, 400, 1.0f, BlendMode::Alpha);
    // The radar disc over its dark backing, as the heads-up display draws it.
    panel(430, 846, 176, 176, 0, 0.5f);
    SetColor(255, 255, 255);
    SetAlpha(1.0f);
    fitted(*uiGraphics->Get("radar_big"), 518, 934, 176, 1.0f, BlendMode::Alpha);
    fitted(*uiGraphics->Get("zelbar_banner3"), 830, 860, 400, 1.0f, BlendMode::Alpha);
    fitted(*uiGraphics->Get("ui_mission_failure"), 830, 920, 420, 1.0f, BlendMode::Alpha);
    fitted(*uiGraphics->Get("ui_mission_success"), 830, 980, 420, 1.0f, BlendMode::Alpha);
    panel(1100, 880, 120, 120, 220, 1.0f);
    SetColor(0, 0, 0);
    fitted(*uiGraphics->Get("arrow"), 1160, 940, 100, 1.0f, BlendMode::Alpha);

    EXPECT_TRUE(writeDisplayPng(TALVORIC_BUILD_DIR "/content_sheet.png", sheetWidth, sheetHeight));
}

// The thickest a high cloud gets, large, right over the player's ship; the layer draws a
// cloud at its position plus the camera offset times its parallax.
void cloudOverPlayer(Mission& mission, int screenWidth, int screenHeight) {
    const auto backdrop = std::dynamic_pointer_cast<OceanEnvironment>(mission.world->environment);
    ASSERT_NE(backdrop, nullptr);
    ASSERT_FALSE(backdrop->highLayer->clouds.empty());
    const Ship& player = *mission.world->playerController->ship;
    Cloud& cloud = backdrop->highLayer->clouds.front();
    const double parallax = 1.15;
    cloud.x = static_cast<float>(screenWidth / 2 - (screenWidth / 2 - double{player.x}) * parallax);
    cloud.y = static_cast<float>(screenHeight / 2 - (screenHeight / 2 - double{player.y}) * parallax);
    cloud.alpha = 1.0f;
    cloud.scale = 6.0f;
}

TEST_F(ContactSheet, DrawsAMissionFrameUnderAHighCloud) {
    constexpr int width = 1024, height = 768;
    ASSERT_TRUE(openDisplay(width, height, 0, 60)) << "run with SDL_VIDEODRIVER=offscreen";
    SeedRnd(7);
    auto quiet = captureStdout();
    const auto mission = startAutoplay(builtDataFolder() + "/Levels/01 Convoy Duty.lvl");
    quiet.drop();
    ASSERT_NE(mission, nullptr);
    for (float elapsed = 0; elapsed < 33.0f; elapsed += autoplayFrame) stepAutoplay(*mission);
    cloudOverPlayer(*mission, width, height);
    clearDisplay();
    mission->Draw();
    EXPECT_TRUE(writeDisplayPng(TALVORIC_BUILD_DIR "/mission_sheet.png", width, height));
}

}  // namespace
