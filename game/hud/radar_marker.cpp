/*
 * Ages and draws one radar marker; Draw derives the line width, arm length and turn from timeLeft
 * alone.
 */
#include "game/hud/radar_marker.h"

#include "game/frame_time.h"
#include "platform/draw.h"

std::shared_ptr<RadarMarker> RadarMarker::Create(int x, int y, int r, int g, int b) {
    auto marker = std::make_shared<RadarMarker>();
    marker->red = r;
    marker->green = g;
    marker->blue = b;
    marker->x = x;
    marker->y = y;
    return marker;
}

void RadarMarker::Draw(int x, int y) {
    // fraction runs from 1 down to 0. At 3 of 6 seconds the lines are 1.5 wide and the arms 7.5
    // long, and the two crosses sit at +540 and -540 degrees.
    const double fraction = double{timeLeft} / lifetime;
    SetLineWidth(static_cast<float>(3 * fraction));
    SetAlpha(0.7f);
    SetColor(red, green, blue);
    const float arm = static_cast<float>(7 * fraction + 4);
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    for (const double turn : {180.0, -180.0}) {
        SetRotation(static_cast<float>(timeLeft * turn));
        DrawLine(px, py, px + arm, py);
        DrawLine(px, py, px - arm, py);
        DrawLine(px, py, px, py + arm);
        DrawLine(px, py, px, py - arm);
    }
}

void RadarMarker::Update() { timeLeft = static_cast<float>(double{timeLeft} - frameTime); }
