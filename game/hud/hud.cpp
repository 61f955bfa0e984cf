/*
 * Draws a running mission's heads-up display from the HudView the mission passes each frame. It
 * also keeps the display's own state: the message list, the radar markers and the warning pulse,
 * which lives in two globals. Update bounces the pulse and drops expired markers. Draw lays out
 * the ETA panel, radar, message column and charges panel, then at most one of the success screen,
 * failure screen or warning, with success first.
 */
#include "game/hud/hud.h"

#include <cmath>

#include "assets/graphic_pile.h"
#include "assets/print_line.h"
#include "game/asset_piles.h"
#include "game/frame_time.h"
#include "game/world/math_util.h"
#include "game/world/ship.h"
#include "game/world/ship_weapon.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/number_text.h"
#include "platform/truncate.h"

int warningPulse = 0;
int warningPulseDirection = 1;

namespace {

constexpr int pulseTop = 2000;
constexpr int radarDiameter = 176;
constexpr int radarRadius = radarDiameter / 2;

float toReal(double value) { return static_cast<float>(value); }

// Moves the pulse by frameTime x 1000 in its direction, truncated, so a frame of 0.016 seconds
// moves it 16.
int pulseStep(int pulse) { return truncToInt(pulse + double{frameTime} * 1000 * warningPulseDirection); }

// A veil over the whole screen and a banner, fading in as `timer` runs down to 0.
void drawResultScreen(float timer, int veilR, int veilG, int veilB, const char* banner, double bannerY) {
    SetBlend(BlendMode::Alpha);
    SetRotation(0);
    SetColor(veilR, veilG, veilB);
    // At timer 2 the banner is invisible. At timer 1 the veil's alpha is 0.25 and the banner's is
    // 0.5. At 0 they reach 0.75 and 1.
    SetAlpha(toReal(0.75f - double{timer} / resultFadeSeconds));
    DrawRect(0, 0, static_cast<float>(displayWidth()), static_cast<float>(displayHeight()));
    SetColor(255, 255, 255);
    SetAlpha(toReal(1 - double{timer} / resultFadeSeconds));
    DrawImage(*uiGraphics->Get(banner), toReal(displayWidth() * 0.5), toReal(bannerY));
}

}  // namespace

std::shared_ptr<Hud> Hud::Create() { return std::make_shared<Hud>(); }

void Hud::Update() {
    UpdatePulse();
    for (auto it = radarMarkers.begin(); it != radarMarkers.end();) {
        (*it)->Update();
        if ((*it)->timeLeft < 0)
            it = radarMarkers.erase(it);
        else
            ++it;
    }
}

void Hud::UpdatePulse() {
    // There are two steps per call with the bounce check between them, so a sweep from 0 to 2000
    // takes about a second. From 1980 with steps of 16, the first step gives 1996, which passes.
    // The second leaves 2012, one step past the top until the next call turns it back.
    warningPulse = pulseStep(warningPulse);
    if (warningPulse > pulseTop) {
        warningPulseDirection = -warningPulseDirection;
        warningPulse = pulseTop;
    } else if (warningPulse < 0) {
        warningPulseDirection = -warningPulseDirection;
        warningPulse = 0;
    }
    warningPulse = pulseStep(warningPulse);
}

void Hud::Draw(const HudView& view) {
    const int width = displayWidth(), height = displayHeight();
    const int panelY = height - 12 - TextHeight("ETA");
    DrawEta(view.timeLeft, 170, panelY);
    DrawRadar(view, 20, height - 200);
    // The message column starts at an eighth of the screen width, 6 pixels from the top.
    UpdateDrawMessages(truncToInt(width * double{0.25f} * 0.5), 6);
    // The charges panel goes right of the ETA panel, spaced by the width of a sample time text
    // rather than the one drawn.
    DrawSecondaryCharges(view.player, 170 + 12 + TextWidth("ETA:10:15"), panelY);
    // Drawn last so that the veil and banner cover the panels, radar and messages. Success
    // outranks failure, and either one hides the warning.
    if (view.succeeded) {
        DrawSuccess(view.successFade);
    } else if (view.failed) {
        DrawFailure(view.failureDelay);
    } else if (view.beyondWarningDistance) {
        DrawWarning("Return to the convoy!  Mission abort imminent!");
    }
}

void Hud::DrawSecondaryCharges(const Ship& player, int x, int y) {
    const ShipWeapon* secondary = player.secondaryWeapon;
    // Without a secondary weapon the panel shows 0 charges.
    const int charges = secondary ? secondary->GetCharges() : 0;
    DrawTextPanel("Secondary Weapon Charges: " + intToText(charges), x, y, 220, 180, 130);
}

void Hud::DrawEta(float timeLeft, int x, int y) {
    std::string time = "0:00";
    // Zero or negative time shows 0:00. 75.9 seconds gives 1 minute and 75 % 60 = 15 seconds, so
    // 1:15; 65 gives 1:05 through the padding zero.
    if (timeLeft > 0) {
        const int minutes = truncToInt(timeLeft / 60.0);
        const int secondsPart = truncToInt(timeLeft) % 60;
        time = intToText(minutes) + ":" + (secondsPart < 10 ? "0" : "") + intToText(secondsPart);
    }
    DrawTextPanel("ETA: " + time, x, y, 60, 255, 90);
}

void Hud::DrawWarning(const std::string& text) {
    const double middle = displayWidth() * 0.5;
    const double halfText = TextWidth(text) * 0.5;
    SetBlend(BlendMode::Alpha);
    SetRotation(0);
    SetAlpha(0.7f);
    SetColor(0, 0, 0);
    // The box starts 3 pixels above the text's line at 300 and reaches 5 pixels past the text on
    // each side.
    DrawRect(toReal(middle - halfText - 5), 297, static_cast<float>(TextWidth(text) + 10),
             static_cast<float>(TextHeight(text) + 6));
    const float brightness = toReal(double{static_cast<float>(warningPulse)} / pulseTop);
    SetColor(255, 0, 0);
    SetAlpha(brightness);
    printLine(intToText(MilliSecs()));
    printLine("at " + intToText(warningPulse) + " wt " + intToText(pulseTop) + " calc " +
              floatToText(brightness));
    DrawText(text, toReal(middle - halfText), 300);
}

void Hud::DrawTextPanel(const std::string& text, int x, int y, int r, int g, int b) {
    SetBlend(BlendMode::Alpha);
    SetRotation(0);
    SetColor(0, 0, 0);
    SetAlpha(0.5f);
    DrawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(TextWidth(text) + 12),
             static_cast<float>(TextHeight(text) + 6));
    SetAlpha(1.0f);
    SetColor(r, g, b);
    DrawText(text, static_cast<float>(x + 6), static_cast<float>(y + 3));
}

void Hud::DrawFailure(float failureDelay) {
    drawResultScreen(failureDelay, 0, 0, 0, "ui_mission_failure", displayHeight() * 0.5 - 100);
}

void Hud::DrawSuccess(float successFade) {
    drawResultScreen(successFade, 216, 198, 2, "ui_mission_success", displayHeight() * double{0.2f});
}

void Hud::UpdateDrawMessages(int x, int y) {
    for (auto it = messages.begin(); it != messages.end();) {
        (*it)->Update();
        // Expired messages are removed before any drawing, so the draw loop never sees a life of 0
        // or below.
        if ((*it)->life <= 0)
            it = messages.erase(it);
        else
            ++it;
    }
    for (const auto& message : messages) {
        message->Draw(x, y);
        // Each box is height + 6 tall, so the 9-pixel step leaves a 3-pixel gap between boxes.
        y += message->height + 9;
    }
}

void Hud::AddMessage(const std::string& text, int r, int g, int b) {
    messages.push_front(HudMessage::Create(text, r, g, b, truncToInt(displayWidth() * 0.75)));
    if (messages.size() > mostMessages) messages.pop_back();
}

Hud::ScreenPoint Hud::radarPoint(double worldX, double worldY, const HudView& view, int cx, int cy) const {
    const Ship& player = view.player;
    const double dx = worldX - player.x, dy = worldY - player.y;
    const int range = view.radarRange;
    const int32_t squared = MathUtil::DistanceSquared(truncToInt(worldX), truncToInt(worldY),
                                                      truncToInt(player.x), truncToInt(player.y));
    // Compared in 64 bits so that range x range cannot overflow. With range 2000, a ship 1000
    // pixels east lands 44 pixels right of the centre.
    if (int64_t{squared} <= int64_t{range} * range)
        return {truncToInt(cx + dx * radarRadius / range), truncToInt(cy + dy * radarRadius / range)};
    // Outside the range, the offset is divided by the whole-pixel distance, which puts the blip on
    // the rim, 88 pixels out in the ship's direction.
    const int distance = truncToInt(std::sqrt(static_cast<double>(squared)));
    return {truncToInt(cx + dx / distance * radarRadius), truncToInt(cy + dy / distance * radarRadius)};
}

void Hud::drawBlips(const std::list<Ship*>& ships, const HudView& view, int cx, int cy) {
    for (const Ship* ship : ships) {
        const ScreenPoint point = radarPoint(ship->x, ship->y, view, cx, cy);
        DrawBlip(point.x, point.y);
    }
}

void Hud::DrawRadar(const HudView& view, int x, int y) {
    const Ship& player = view.player;
    SetColor(0, 0, 0);
    SetAlpha(0.5f);
    DrawOval(static_cast<float>(x), static_cast<float>(y), radarDiameter, radarDiameter);
    const int cx = x + radarRadius, cy = y + radarRadius;
    const float centreX = static_cast<float>(cx), centreY = static_cast<float>(cy);
    SetColor(255, 255, 255);
    SetAlpha(1.0f);
    DrawImage(*uiGraphics->Get("radar_big"), centreX, centreY);

    SetAlpha(0.5f);
    SetLineWidth(1.5f);
    // The heading cross turns with the player's ship, and its +x arm is twice as long as the
    // others.
    SetRotation(player.heading);
    DrawLine(centreX, centreY, centreX + 6, centreY);
    DrawLine(centreX, centreY, centreX - 3, centreY);
    DrawLine(centreX, centreY, centreX, centreY + 3);
    DrawLine(centreX, centreY, centreX, centreY - 3);
    SetRotation(0);

    for (const auto& marker : radarMarkers) {
        const ScreenPoint point = radarPoint(marker->x, marker->y, view, cx, cy);
        marker->Draw(point.x, point.y);
    }
    // Marker drawing leaves the rotation turned, so it is reset before the blips.
    SetRotation(0);

    SetColor(0, 200, 200);
    drawBlips(view.startShips, view, cx, cy);
    drawBlips(view.endShips, view, cx, cy);
    SetColor(0, 200, 0);
    drawBlips(view.escortShips, view, cx, cy);
    SetColor(200, 0, 0);
    drawBlips(view.enemyShips, view, cx, cy);
    SetColor(200, 200, 0);
    drawBlips(view.convoyShips, view, cx, cy);
}

void Hud::DrawBlip(int x, int y) {
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    SetAlpha(1.0f);
    Plot(px, py);
    SetAlpha(0.5f);
    Plot(px - 1, py);
    Plot(px + 1, py);
    Plot(px, py - 1);
    Plot(px, py + 1);
    SetAlpha(0.25f);
    Plot(px - 1, py - 1);
    Plot(px + 1, py - 1);
    Plot(px - 1, py + 1);
    Plot(px + 1, py + 1);
}
