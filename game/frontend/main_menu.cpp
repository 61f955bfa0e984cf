/*
 * Holds the front end's shared globals and runs the main menu. createMainMenu builds the ring,
 * fills guiTexts slots 0 to 3 with the button labels and takes the five fonts, and it must run
 * before drawMenu or runMainMenu. Every menu frame, faded or interactive, redraws the scrolling
 * sea, the ring and the buttons through drawMenu, then flips.
 */
#include "game/frontend/main_menu.h"

#include "assets/graphic_pile.h"
#include "game/backdrop/ocean_environment.h"
#include "game/frame_input.h"
#include "game/frontend/front_end_fonts.h"
#include "game/frontend/gui_text.h"
#include "game/frontend/insta_quit.h"
#include "game/frontend/ring.h"
#include "game/program_tables.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/truncate.h"

std::shared_ptr<OceanEnvironment> frontEndBackdrop;
std::shared_ptr<GraphicPile> frontEndGraphics;
std::shared_ptr<Ring> menuRing;
ImageFontRef frontEndFont36;
ImageFontRef frontEndFont24;
ImageFontRef frontEndFont14;
ImageFontRef frontEndFont20;
ImageFontRef frontEndFont30;

namespace {

struct MenuButton {
    int32_t x, y;
    const char* text;
};

constexpr MenuButton menuButtons[] = {
    {280, 200, "New Mission"},
    {160, 320, "Random Mission"},
    {200, 430, "Settings"},
    {100, 530, "Quit"},
};
// The loops index both menuButtons and guiTexts by slots 0 to menuButtonCount - 1, so this must
// match the table's length.
constexpr int menuButtonCount = 4;

// At 0.01 a frame, each fade lasts about a hundred frames.
constexpr float fadeStep = 0.01f;
// The sea and its clouds scroll down by 0.4 pixel a millisecond.
constexpr float scrollPerMillisecond = 0.4f;

// Both sea layers get this offset; at 5000 ms it is 2000.
int scrollOffset() { return truncToInt(double(MilliSecs()) * scrollPerMillisecond); }

// The hit test measures in the selected font, which drawMenu leaves at 36 pixels.
bool buttonUnderPointer(int slot) { return guiTexts[size_t(slot)]->Contains(MouseX(), MouseY()); }

void menuFrame(float alpha) {
    pollFrameInput();
    drawMenu(alpha);
    flipDisplay();
}

}  // namespace

void createMainMenu(const FrontEndFonts& fonts) {
    // Centred off the top-left corner so only part of the ring shows behind the buttons.
    menuRing = Ring::Create(-120, -50, 700, 0);
    for (int slot = 0; slot < menuButtonCount; ++slot) {
        const MenuButton& button = menuButtons[slot];
        guiTexts[size_t(slot)] = guiText::Create(button.x, button.y, button.text);
    }
    frontEndFont36 = fonts.at(36);
    frontEndFont24 = fonts.at(24);
    frontEndFont14 = fonts.at(14);
    frontEndFont20 = fonts.at(20);
    frontEndFont30 = fonts.at(30);
}

void initMainMenu(const FrontEndFonts& fonts) {
    createMainMenu(fonts);
    fadeInMenu();
}

void fadeInMenu() {
    for (float alpha = 0.0f; alpha <= 1.0f; alpha += fadeStep) menuFrame(alpha);
}

void fadeOutMenu() {
    for (float alpha = 1.0f; alpha >= 0.0f; alpha -= fadeStep) menuFrame(alpha);
}

void drawMenu(float alpha) {
    frontEndBackdrop->DrawBackground(0, scrollOffset());
    frontEndBackdrop->DrawForeground(0, scrollOffset());
    SetColor(255, 255, 255);
    SetRotation(0.0f);
    SetOrigin(0.0f, 0.0f);
    SetScale(1.0f, 1.0f);
    menuRing->Draw(1.0f);
    SetImageFont(frontEndFont36);
    // Buttons at 0.7; runMainMenu redraws the one under the pointer at full alpha.
    for (int slot = 0; slot < menuButtonCount; ++slot) guiTexts[size_t(slot)]->Draw(0, 0, 0, 0.7f);
    SetColor(0, 0, 0);
    // A full-screen black rectangle whose opacity falls as `alpha` rises.
    SetAlpha(1.0f - alpha);
    DrawRect(0.0f, 0.0f, float(displayWidth()), float(displayHeight()));
}

int runMainMenu() {
    for (;;) {
        pollFrameInput();
        drawMenu(1.0f);
        for (int slot = 0; slot < menuButtonCount; ++slot)
            if (buttonUnderPointer(slot)) guiTexts[size_t(slot)]->Draw(0, 0, 0, 1.0f);
        flipDisplay();
        int chosen = -1;
        if (MouseHit(1))
            for (int slot = 0; slot < menuButtonCount; ++slot)
                if (buttonUnderPointer(slot)) chosen = slot;
        // Checked after the flip and before a chosen slot is returned.
        checkInstaQuit();
        if (chosen >= 0) return chosen;
    }
}
