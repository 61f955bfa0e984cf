#pragma once

#include <list>
#include <memory>
#include <string>

#include "game/hud/hud_message.h"
#include "game/hud/radar_marker.h"

class Mission;
class Ship;

// The heads-up display of a running mission: the remaining time, the radar with its
// markers and ship blips, the stacked messages, the secondary weapon's charges, the
// pulsing return-to-convoy warning and the failure or success screen. It reads the
// mission through currentMission, which its Create sets.
class Hud {
public:
    // Also makes the mission the current one and arms both result timers at 2 seconds.
    static std::shared_ptr<Hud> Create(const std::shared_ptr<Mission>& mission);

    // Once per mission frame: result timers, pulse and markers. Messages age while
    // they are drawn.
    void Update();
    void UpdatePulse();
    // The whole display, in the alpha blend mode, over the world.
    void Draw();
    void DrawSecondaryCharges(int x, int y);
    void DrawEta(int x, int y);
    // Centred across the screen near its middle, red at the pulse's alpha, and two
    // diagnostic lines on stdout.
    void DrawWarning(const std::string& text);
    // One line of coloured text on a translucent black panel.
    void DrawTextPanel(const std::string& text, int x, int y, int r, int g, int b);
    void DrawFailure();
    void DrawSuccess();
    // Ages the messages, drops the expired ones and draws the rest as a column from
    // (x, y) down, newest at the top.
    void UpdateDrawMessages(int x, int y);
    // Puts a new message at the top, wrapped at three quarters of the screen width.
    void AddMessage(const std::string& text, int r, int g, int b);
    // The radar disc with its top-left corner at (x, y).
    void DrawRadar(int x, int y);
    // One blip: a pixel with a softer cross and softer corners around it.
    void DrawBlip(int x, int y);

    std::list<std::shared_ptr<HudMessage>> messages;  // newest first
    std::list<std::shared_ptr<RadarMarker>> radarMarkers;

private:
    // Where a world position lands on the radar centred at (cx, cy): by scale within
    // the radar range, else on the rim in its direction.
    struct ScreenPoint {
        int x, y;
    };
    ScreenPoint radarPoint(double worldX, double worldY, const Ship& player, int cx, int cy) const;
    void drawBlips(const std::list<Ship*>& ships, const Ship& player, int cx, int cy);
};

// The mission whose display was made last. It stays alive, with its world, until the
// next mission's display replaces it.
extern std::shared_ptr<Mission> currentMission;
// Seconds before the failure screen is complete; a key ends a failed mission only
// once it has run down to 0.
extern float failureDelay;
// Seconds left of the success screen's fade-in.
extern float successFade;
// Brightness of the warning text, 0 to 2000 (a step beyond at the turns), and the
// way it moves. Both carry over from one mission to the next.
extern int warningPulse;
extern int warningPulseDirection;
