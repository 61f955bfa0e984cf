#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "game/hud/hud_message.h"
#include "game/hud/radar_marker.h"

class Ship;

// Both result screens fade in over this many seconds.
constexpr float resultFadeSeconds = 2.0f;

// What the display shows of its mission, which the mission hands it each frame.
struct HudView {
    const Ship& player;
    float timeLeft;      // seconds, for the ETA panel
    int32_t radarRange;  // world pixels from the player's ship to the radar's rim
    // The radar's blips, drawn in this order, so a later list's blips lie over an earlier's.
    const std::list<Ship*>& startShips;
    const std::list<Ship*>& endShips;
    const std::list<Ship*>& escortShips;
    const std::list<Ship*>& enemyShips;
    const std::list<Ship*>& convoyShips;
    bool succeeded, failed;
    bool beyondWarningDistance;  // the player has strayed far enough from the convoy to be warned
    // The mission's result timers (see Mission).
    float successFade, failureDelay;
};

// The heads-up display of a running mission: the remaining time, the radar with its
// markers and ship blips, the stacked messages, the secondary weapon's charges, the
// pulsing return-to-convoy warning and the failure or success screen. The mission owns
// it, feeds it messages and markers and has it draw what it hands over.
class Hud {
public:
    static std::shared_ptr<Hud> Create();

    // Once per mission frame: pulse and markers. Messages age while they are drawn.
    void Update();
    void UpdatePulse();
    // The whole display, in the alpha blend mode, over the world.
    void Draw(const HudView& view);
    void DrawSecondaryCharges(const Ship& player, int x, int y);
    void DrawEta(float timeLeft, int x, int y);
    // Centred across the screen near its middle, red at the pulse's alpha, and two
    // diagnostic lines on stdout.
    void DrawWarning(const std::string& text);
    // One line of coloured text on a translucent black panel.
    void DrawTextPanel(const std::string& text, int x, int y, int r, int g, int b);
    // The result screens as far as their timer has run down to 0.
    void DrawFailure(float failureDelay);
    void DrawSuccess(float successFade);
    // Ages the messages, drops the expired ones and draws the rest as a column from
    // (x, y) down, newest at the top.
    void UpdateDrawMessages(int x, int y);
    // Puts a new message at the top, wrapped at three quarters of the screen width. Past
    // `mostMessages` the oldest gives way, as it would scroll off the screen.
    void AddMessage(const std::string& text, int r, int g, int b);
    // The radar disc with its top-left corner at (x, y).
    void DrawRadar(const HudView& view, int x, int y);
    // One blip: a pixel with a softer cross and softer corners around it.
    void DrawBlip(int x, int y);

    // The most messages alive at once: over twice what a shipped mission can show
    // together (a random mission's radio call beside the loss of each of its escorts and
    // of its convoy, all within a message's life), and more than a column down the
    // screen shows.
    static constexpr size_t mostMessages = 64;

    std::list<std::shared_ptr<HudMessage>> messages;  // newest first
    std::list<std::shared_ptr<RadarMarker>> radarMarkers;

private:
    // Where a world position lands on the radar centred at (cx, cy): by scale within
    // the radar range, else on the rim in its direction.
    struct ScreenPoint {
        int x, y;
    };
    ScreenPoint radarPoint(double worldX, double worldY, const HudView& view, int cx, int cy) const;
    void drawBlips(const std::list<Ship*>& ships, const HudView& view, int cx, int cy);
};

// Brightness of the warning text, 0 to 2000 (a step beyond at the turns), and the
// way it moves. Both carry over from one mission to the next.
extern int warningPulse;
extern int warningPulseDirection;
