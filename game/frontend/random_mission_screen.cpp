/*
 * Runs the random-mission setup screen inside the level frame. RandomMissionScreen lays out a
 * choice column from two points on the frame circle and the display's right edge. Each frame it
 * draws the launch label, the ship, the faction labels and three sliders, and it sends a left
 * click to cycling the ship, choosing a side, launching or leaving. Launch scales the sliders'
 * 0-to-1 values into the convoy, escort and enemy numbers passed to the injected
 * RandomMissionPlayer. Nothing chosen is kept once the screen closes.
 */
#include "game/frontend/random_mission_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "assets/graphic_pile.h"
#include "assets/print_line.h"
#include "game/asset_piles.h"
#include "game/frame_input.h"
#include "game/frontend/gui_text.h"
#include "game/frontend/level_frame.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/slider.h"
#include "game/mission/random_mission.h"
#include "game/world/ship_info.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/number_text.h"
#include "platform/truncate.h"

namespace {

constexpr int32_t cx = levelFrameCentreX;
constexpr int32_t cy = levelFrameCentreY;
// Radius of the frame circle on which the choice column's corners are placed.
constexpr int32_t frameRadius = 500;
constexpr int32_t leaveLeftOf = cx - 620;
// Clicks within 50 pixels of the ship's centre on both axes hit the ship.
constexpr int32_t shipClickHalfSize = 50;
// Index, in the selectable list, of the ship the screen opens on.
constexpr int32_t firstShownShip = 4;

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// A coordinate of the point of the frame circle at an angle.
int32_t frameX(double degrees) { return truncToInt(cx + frameRadius * std::cos(radians(degrees))); }
int32_t frameY(double degrees) { return truncToInt(cy + frameRadius * std::sin(radians(degrees))); }

// Keeps shipInfos' order, so clicks cycle through types in table order; only types with
// playerSelectable exactly 1 are kept.
std::vector<std::shared_ptr<shipinfo>> selectableShipTypes() {
    std::vector<std::shared_ptr<shipinfo>> types;
    std::copy_if(shipInfos.begin(), shipInfos.end(), std::back_inserter(types),
                 [](const auto& type) { return type->playerSelectable == 1; });
    return types;
}

void drawCentred(const std::string& text, int32_t centreX, int32_t y) {
    DrawText(text, float(centreX - TextWidth(text) / 2), float(y));
}

// startValue is the slider's initial value from 0 to 1; shownScale and shownOffset are handed to
// Slider::Draw along with the label.
struct SliderLayout {
    const char* label;
    int32_t offsetY;  // below the top of the choice column
    float startValue;
    float shownScale;
    float shownOffset;
};

// launch reads these slots by index: 0 convoy, 1 escort, 2 enemy.
constexpr std::array<SliderLayout, 3> sliderLayouts = {{
    {"Convoy Size:", 250, 0.3f, 14.0f, 1.0f},
    {"Escort Strength:", 350, 0.2f, 100.0f, 0.0f},
    {"Enemy Strength:", 450, 0.3f, 99.0f, 1.0f},
}};

// A label's index plus 1 is the faction number passed to the player.
constexpr std::array<const char*, 3> factionNames = {"Human", "Tel-Rith", "Pirate"};

class RandomMissionScreen {
public:
    explicit RandomMissionScreen(const RandomMissionPlayer& play) : play_(play) {
        // Labels are measured in the font that drawFactions and factionUnderPointer select later,
        // so their boxes match what is drawn.
        SetImageFont(frontEndFont20);
        for (size_t faction = 0; faction < factionNames.size(); ++faction) {
            const std::string name = factionNames[faction];
            // Stacked 30 pixels apart, starting 500 below top_ and centred on the column.
            factionLabels_[faction] =
                guiText::Create(middle_ - TextWidth(name) / 2, top_ + 500 + 30 * int32_t(faction), name);
        }
        // A narrow display must still give the sliders a track to divide by.
        const int32_t sliderWidth = std::max(right_ - left_, 1);
        for (size_t slot = 0; slot < sliders_.size(); ++slot) {
            // Each track starts 20 pixels left of the column and is as wide as the column.
            sliders_[slot] = Slider::Create(left_ - 20, top_ + sliderLayouts[slot].offsetY, sliderWidth);
            sliders_[slot]->value = sliderLayouts[slot].startValue;
        }
        printLine("Random Mission Box: " + intToText(left_) + ", " + intToText(top_) + ", " +
                  intToText(right_) + ", " + intToText(bottom_));
    }

    void run() {
        transitionIn(280, 350, cx, cy);
        for (bool leaving = false; !leaving;) leaving = frame();
        transitionOut(280, 350, cx, cy);
    }

private:
    // Null only when there are no selectable types, since shipIndex_ is then -1.
    const shipinfo* chosenShip() const {
        return shipIndex_ >= 0 ? shipTypes_[size_t(shipIndex_)].get() : nullptr;
    }

    // Whether the player leaves the screen after this frame.
    bool frame() {
        pollFrameInput();
        drawLevelFrame(cx, cy, 1);
        SetScale(1.0f, 1.0f);
        SetAlpha(1.0f);
        SetColor(0, 0, 0);
        SetImageFont(frontEndFont36);
        launchLabel_->Draw(0, 0, 0, 0.8f);
        if (launchLabel_->Contains(MouseX(), MouseY())) launchLabel_->Draw(0, 0, 0, 1.0f);
        SetAlpha(1.0f);
        drawShipCaptions();
        drawFactions();
        drawShip();
        // Sliders update from the held button before they are drawn, so each frame shows the
        // current value.
        for (const auto& slider : sliders_) slider->Update();
        SetImageFont(frontEndFont24);
        for (size_t slot = 0; slot < sliders_.size(); ++slot) {
            const SliderLayout& layout = sliderLayouts[slot];
            sliders_[slot]->Draw(layout.label, layout.shownScale, layout.shownOffset, true);
        }
        flipDisplay();
        // A click is handled only after the flip, so its effect shows on the next frame.
        return MouseHit(1) && handleClick();
    }

    void drawShipCaptions() const {
        if (const shipinfo* ship = chosenShip()) {
            SetImageFont(frontEndFont14);
            // The type's name 50 pixels below the ship; the heading sits 80 pixels above.
            drawCentred(ship->name, shipX_, shipY_ + 50);
        }
        SetImageFont(frontEndFont24);
        drawCentred("Player Ship:", shipX_, shipY_ - 80);
    }

    // Overdrawing darkens: the chosen side reads darker, the one under the pointer darker still.
    void drawFactions() const {
        SetImageFont(frontEndFont20);
        for (const auto& label : factionLabels_) label->Draw(0, 0, 0, 0.6f);
        // faction_ runs from 1 to 3 and picks label faction_ - 1.
        factionLabels_[size_t(faction_ - 1)]->Draw(0, 0, 0, 0.5f);
        for (const auto& label : factionLabels_)
            if (label->Contains(MouseX(), MouseY())) label->Draw(0, 0, 0, 0.3f);
    }

    void drawShip() const {
        const shipinfo* ship = chosenShip();
        if (!ship) return;
        SetAlpha(1.0f);
        // Drawn in the type's tint at 1.2 times its size; the scale is reset afterwards.
        SetColor(ship->tintRed, ship->tintGreen, ship->tintBlue);
        SetScale(1.2f, 1.2f);
        DrawImage(*shipGraphics->Get(ship->graphic), float(shipX_), float(shipY_), 0);
        SetScale(1.0f, 1.0f);
    }

    bool pointerOnShip() const {
        // Widened to 64 bits so the differences cannot overflow; false whenever no ship is shown.
        return chosenShip() && std::abs(int64_t{MouseX()} - shipX_) <= shipClickHalfSize &&
               std::abs(int64_t{MouseY()} - shipY_) <= shipClickHalfSize;
    }

    // The faction label under the pointer, 1 to 3, measured in the font it is drawn in; 0 for none.
    int32_t factionUnderPointer() const {
        // Leaves frontEndFont20 selected as a side effect.
        SetImageFont(frontEndFont20);
        for (size_t faction = 0; faction < factionLabels_.size(); ++faction)
            if (factionLabels_[faction]->Contains(MouseX(), MouseY())) return int32_t(faction) + 1;
        return 0;
    }

    // Whether the click leaves the screen. The sliders follow the held button instead.
    bool handleClick() {
        // Tested in order: ship, faction, launch zone, then leaving.
        if (pointerOnShip()) {
            // Wraps to 0 after the last type; pointerOnShip is false without a ship, so the modulo
            // never divides by zero.
            shipIndex_ = (shipIndex_ + 1) % int32_t(shipTypes_.size());
        } else if (const int32_t faction = factionUnderPointer()) {
            faction_ = faction;
        } else if (pointerInLaunchZone(cx, cy)) {
            launch();
        } else {
            return MouseX() < leaveLeftOf;
        }
        return false;
    }

    void launch() {
        const shipinfo* ship = chosenShip();
        if (!ship) return;
        // Slider 0.3 gives trunc(4.2) + 1 = 5 ships; the range is 1 to 15.
        const int32_t convoy = truncToInt(14.0 * sliders_[0]->value) + 1;
        // Slider 0.2 gives 20.
        const int32_t escort = truncToInt(100.0 * sliders_[1]->value);
        // Slider 0.3 gives trunc(225) + 50 = 275; the range is 50 to 800.
        const int32_t enemy = truncToInt(750.0 * sliders_[2]->value + 50);
        const std::string shipType = ship->name;
        printLine("launching random mission " + shipType + ", " + intToText(faction_) + ", " +
                  intToText(convoy) + ", " + intToText(escort) + ", " + intToText(enemy));
        // The lambda captures by reference, so shipType and faction_ are read during the call. The
        // player's result is not used.
        playFromFrame([&] { return play_(shipType, faction_, convoy, escort, enemy); });
    }

    RandomMissionPlayer play_;
    // On the frame circle at 215 degrees, about (cx - 409, cy - 286); bottom_ lies at 145 degrees,
    // about cy + 286.
    int32_t left_ = frameX(215);
    int32_t top_ = frameY(215);
    int32_t right_ = displayWidth() - 10;
    int32_t bottom_ = frameY(145);
    // These members depend on the ones above them, which initialise first in declaration order.
    int32_t middle_ = left_ + (right_ - left_) / 2;
    int32_t shipX_ = middle_;
    int32_t shipY_ = top_ + 100;
    std::shared_ptr<guiText> launchLabel_ = createLaunchLabel(cx, cy);
    std::array<std::shared_ptr<guiText>, factionNames.size()> factionLabels_;
    std::array<std::shared_ptr<Slider>, sliderLayouts.size()> sliders_;
    // Starts on "Human".
    int32_t faction_ = 1;
    std::vector<std::shared_ptr<shipinfo>> shipTypes_ = selectableShipTypes();
    // With fewer than five types the screen opens on the last; with none it shows no ship.
    int32_t shipIndex_ = std::min(firstShownShip, int32_t(shipTypes_.size()) - 1);
};

}  // namespace

void showRandomMissionBox() { showRandomMissionBox(runRandomMission); }

void showRandomMissionBox(const RandomMissionPlayer& play) { RandomMissionScreen(play).run(); }
