#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class guiText;

// What the mission list and the random mission screen share: the big frame circle on
// the right with the launch disc, the circle animations into and out of it, the
// "Launch" label and the launch zone, and what both do around a mission.

// Centre of the big frame circle.
constexpr int32_t levelFrameCentreX = 1170;
constexpr int32_t levelFrameCentreY = 330;

// The menu, then (with withLaunch 1) the launch disc of radius 80 at (cx - 570, cy + 25)
// and the frame circle of radius 500 at (cx, cy), white with black outlines.
void drawLevelFrame(int32_t cx, int32_t cy, int32_t withLaunch);

// A small circle grows while it flies 880 pixels right from (x0, y0), then the frame
// circle grows at (x1, y1); transitionOut plays the same backwards.
void transitionIn(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void transitionOut(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// A disc grows to a radius of 1000 at (x, y), then white covers the menu; and back.
void whiteOutTransition(int32_t x, int32_t y);
void whiteInTransition(int32_t x, int32_t y);

// "Launch" in `frontEndFont36`, centred on x = cx - 570, its top at cy.
std::shared_ptr<guiText> createLaunchLabel(int32_t cx, int32_t cy);
// Whether the pointer lies within 80 pixels of (cx - 540, cy + 25): a little right of
// the drawn disc's centre.
bool pointerInLaunchZone(int32_t cx, int32_t cy);
// Whether the pointer lies within `radius` pixels of (x, y), the rim included.
bool pointerWithin(int32_t x, int32_t y, int32_t radius);

// Plays a mission from a framed screen: `frontEndFont20` selected and, in full screen,
// the pointer hidden for the mission; "Survival percentage: " and the result printed;
// afterwards the pointer shown again, a pending click dropped and the alpha blend
// selected. Returns the mission's result.
int32_t playFromFrame(const std::function<int32_t()>& play);
