#pragma once

#include <memory>

#include "platform/font.h"

class FrontEndFonts;
class GraphicPile;
class OceanEnvironment;
class Ring;

// What every front-end screen shares: the moving sea under the menus, the front end's
// image pile, the big ring behind the main-menu buttons and the five fonts. The four
// buttons are slots 0 to 3 of `guiTexts`.

extern std::shared_ptr<OceanEnvironment> frontEndBackdrop;
extern std::shared_ptr<GraphicPile> frontEndGraphics;
extern std::shared_ptr<Ring> menuRing;
extern ImageFontRef frontEndFont36;  // main-menu buttons, "Launch"
extern ImageFontRef frontEndFont24;  // settings entries, slider texts, "Player Ship:"
extern ImageFontRef frontEndFont14;  // best scores, ship-type names
extern ImageFontRef frontEndFont20;  // faction labels; selected while a mission runs
extern ImageFontRef frontEndFont30;  // mission names

// The ring, the four buttons and the five fonts, taken from `fonts`.
void createMainMenu(const FrontEndFonts& fonts);
// createMainMenu, then the fade-in from black.
void initMainMenu(const FrontEndFonts& fonts);
void fadeInMenu();
// The fade to black of Quit.
void fadeOutMenu();

// One frame's background: the sea and its clouds scrolling with the clock, the ring
// and the buttons, under a black veil of opacity 1 - alpha. Leaves colour black, alpha
// 1 - alpha and `frontEndFont36` selected.
void drawMenu(float alpha);

// Runs the menu until a click chooses a button and returns its slot: 0 "New Mission",
// 1 "Random Mission", 2 "Settings", 3 "Quit". The button under the pointer darkens;
// the quit shortcut is polled every frame.
int runMainMenu();
