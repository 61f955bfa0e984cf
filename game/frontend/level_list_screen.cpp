/*
 * Runs the campaign mission list as one modal loop: LevelListScreen fades the frame and the
 * mission arc in, then draws and reads input frame by frame until a click leaves, and fades out
 * with the arc at rest. The selected index sets a target rotation that turnArc eases towards each
 * frame. drawMissions places each open mission's name at that rotation minus 15 degrees per place.
 * A launch goes through the injected MissionPlayer, and its result feeds the shared best-score
 * table and the saved mission limit, which openLimit clamps to the listed missions.
 */
#include "game/frontend/level_list_screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "assets/graphic_pile.h"
#include "assets/print_line.h"
#include "game/datafiles/level_listing.h"
#include "game/datafiles/mission_limit_file.h"
#include "game/datafiles/scores_file.h"
#include "game/frame_input.h"
#include "game/frontend/gui_text.h"
#include "game/frontend/insta_quit.h"
#include "game/frontend/level_frame.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/ring.h"
#include "game/mission/mission_run.h"
#include "game/program_tables.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/key_codes.h"
#include "platform/number_text.h"
#include "platform/truncate.h"

namespace {

// Centre of the level frame, shared by the arc, the arrow rings and the launch zone.
constexpr int32_t cx = levelFrameCentreX;
constexpr int32_t cy = levelFrameCentreY;
// Angle between neighbouring missions on the arc, and so the turn that one selection step asks
// for.
constexpr int32_t degreesPerMission = 15;
// Distance from the frame centre at which mission names are drawn.
constexpr int32_t nameRadius = 460;
constexpr int32_t arrowRingDistance = 550;
constexpr int32_t arrowRingRadius = 50;
// A click with x left of this leaves the screen.
constexpr int32_t leaveLeftOf = cx - 620;
const char* const levelFolder = "Data/Levels";

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// A ring of radius 50 with no dot, 550 pixels from the frame centre at the given angle; screen y
// grows downward, so 195 degrees gives (cx - 531, cy - 142), above left, and 160 gives (cx - 517,
// cy + 188), below left.
std::shared_ptr<Ring> arrowRing(double degrees) {
    return Ring::Create(truncToInt(cx + arrowRingDistance * std::cos(radians(degrees))),
                        truncToInt(cy + arrowRingDistance * std::sin(radians(degrees))), arrowRingRadius, 0);
}

// The rotation that puts mission `selected` at 180 degrees, left of the centre: selected 2 gives
// 210, and mission 2 is drawn at 210 - 2 * 15 = 180.
int32_t restingRotation(int32_t selected) { return selected * degreesPerMission + 180; }

// Indices outside 0 to bestScoreSlots - 1, the -1 of an empty list among them, read as 0.
int32_t bestScoreOf(int32_t mission) {
    return mission >= 0 && mission < bestScoreSlots ? bestScores[size_t(mission)] : 0;
}

class LevelListScreen {
public:
    explicit LevelListScreen(const MissionPlayer& play) : play_(play) {}

    // Fades in at 0.02 a frame and out at twice that speed; only the loop in between reads input.
    void run() {
        transitionIn(370, 230, cx, cy);
        for (float alpha = 0.0f; alpha <= 1.0f; alpha += 0.02f) fadeFrame(alpha, true);
        for (bool leaving = false; !leaving;) leaving = interactiveFrame();
        // The arc may still be turning when the player leaves; it fades out at rest.
        rotation_ = restingRotation(selected_);
        for (float alpha = 1.0f; alpha >= 0.0f; alpha -= 0.04f) fadeFrame(alpha, false);
        transitionOut(370, 230, cx, cy);
    }

private:
    // The highest mission shown and selectable: the progress value kept within the
    // listed missions (the stored value stays as it is); -1 when there are none.
    int32_t openLimit() const { return std::min(std::max(missionLimit_, 0), lastIndex_); }

    // One frame without input: the frame, the launch label and the arc at `alpha`. The names are
    // listed again each frame.
    void fadeFrame(float alpha, bool fadingIn) {
        pollFrameInput();
        drawLevelFrame(cx, cy, 1);
        SetImageFont(frontEndFont36);
        launchLabel_->Draw(0, 0, 0, alpha);
        const std::vector<std::string> names = listLevelNames(levelFolder);
        // Only the fade-in updates lastIndex_; from then on it bounds openLimit and so the
        // selection.
        if (fadingIn) lastIndex_ = int32_t(names.size()) - 1;
        drawMissions(names, alpha);
        // Undoes the turn and fade left by drawMissions so later drawing starts level and opaque.
        SetRotation(0.0f);
        SetAlpha(1.0f);
        flipDisplay();
    }

    // Whether the player leaves the screen after this frame.
    bool interactiveFrame() {
        pollFrameInput();
        drawLevelFrame(cx, cy, 1);
        upperRing_->Draw(1.0f);
        lowerRing_->Draw(1.0f);
        drawArrows();
        SetImageFont(frontEndFont36);
        launchLabel_->Draw(0, 0, 0, 0.8f);
        // Draws the label a second time, at full alpha, while the pointer is on it.
        if (launchLabel_->Contains(MouseX(), MouseY())) launchLabel_->Draw(0, 0, 0, 1.0f);
        SetAlpha(0.8f);
        drawMissions(listLevelNames(levelFolder), 0.8f);
        SetRotation(0.0f);
        // Keys and the arc are handled after drawing, so this frame shows the rotation of the
        // previous one.
        readArrowKeys();
        turnArc();
        // handleClick runs only on a left-button hit, because of the short-circuit.
        const bool leaving = MouseHit(1) && handleClick();
        flipDisplay();
        checkInstaQuit();
        return leaving;
    }

    void drawArrows() const {
        SetColor(0, 0, 0);
        const ImageRef arrow = frontEndGraphics->Get("arrow");
        // The lower arrow is mirrored by its negative y scale. Each arrow is opaque under the
        // pointer and at 0.7 otherwise.
        for (const auto& [ring, flip] : {std::pair{upperRing_, 0.8f}, {lowerRing_, -0.8f}}) {
            SetAlpha(pointerWithin(ring->x, ring->y, arrowRingRadius) ? 1.0f : 0.7f);
            SetScale(0.8f, flip);
            DrawImage(*arrow, float(ring->x), float(ring->y), 0);
        }
        SetScale(1.0f, 1.0f);
        SetAlpha(1.0f);
    }

    // Each open mission's name and best score on the arc, black, turned with the arc.
    void drawMissions(const std::vector<std::string>& names, float alpha) const {
        SetColor(0, 0, 0);
        SetAlpha(alpha);
        // Bounded by this frame's names as well as openLimit, so a shorter list is never read past
        // its end; an empty list gives -1 and draws nothing.
        const int32_t shown = std::min(openLimit(), int32_t(names.size()) - 1);
        for (int32_t mission = 0; mission <= shown; ++mission) {
            const int32_t angle = rotation_ - degreesPerMission * mission;
            const int32_t x = truncToInt(cx + nameRadius * std::cos(radians(angle)));
            const int32_t y = truncToInt(cy + nameRadius * std::sin(radians(angle)));
            // Turned by angle + 180, so the selected mission at 180 is drawn unrotated.
            SetRotation(float(angle + 180));
            SetImageFont(frontEndFont30);
            DrawText(names[size_t(mission)], float(x), float(y));
            SetImageFont(frontEndFont14);
            // The score line sits 40 pixels from the name along angle - 90; for the selected
            // mission at 180 that is straight below it.
            DrawText("Best Score: " + intToText(bestScoreOf(mission)),
                     static_cast<float>(x + 40 * std::cos(radians(angle - 90))),
                     static_cast<float>(y + 40 * std::sin(radians(angle - 90))));
        }
    }

    // Every press moves one place, also when several land in one frame.
    void readArrowKeys() {
        // Down steps back and Up steps forward; the loops treat KeyHit's result as a press count.
        for (int presses = KeyHit(Key::down); presses > 0; --presses) selectPrevious();
        for (int presses = KeyHit(Key::up); presses > 0; --presses) selectNext();
    }
    void selectPrevious() {
        if (selected_ > 0) --selected_;
    }
    void selectNext() {
        // The selection never passes the highest open mission.
        if (selected_ < openLimit()) ++selected_;
    }

    // Half the remaining turn each frame, so one step of 15 degrees settles in four.
    void turnArc() {
        const int32_t target = restingRotation(selected_);
        // Integer halving of a 15-degree step from 210 to 225 gives 217, 221, 223, 224, and the
        // snap below then reaches 225.
        rotation_ += (target - rotation_) / 2;
        // Without the snap a remaining degree would never close, because 1 / 2 is 0.
        if (std::abs(target - rotation_) <= 1) rotation_ = target;
    }

    // Whether the click leaves the screen; the mission names themselves take no click.
    bool handleClick() {
        // The launch zone is tested before the arrow rings and takes precedence where they
        // overlap.
        if (pointerInLaunchZone(cx, cy)) {
            launchSelected();
        } else if (pointerWithin(upperRing_->x, upperRing_->y, arrowRingRadius)) {
            selectNext();
        } else if (pointerWithin(lowerRing_->x, lowerRing_->y, arrowRingRadius)) {
            selectPrevious();
        } else {
            // Any other click leaves only when it lands left of leaveLeftOf; elsewhere it does
            // nothing.
            return MouseX() < leaveLeftOf;
        }
        return false;
    }

    void launchSelected() {
        // selected_ is bounded by the names listed while drawing, so it is checked again here
        // against the files listed at construction.
        if (selected_ < 0 || selected_ >= int32_t(levelFiles_.size())) return;
        const std::string& path = levelFiles_[size_t(selected_)];
        printLine("launching mission " + path);
        const int32_t result = playFromFrame([&] { return play_(path); });
        // Scores come before the campaign step. Both use selected_ as it stood at launch.
        keepBestScore(result);
        advanceCampaign(result);
    }

    void keepBestScore(int32_t result) {
        // Indices at or past bestScoreSlots keep no score. With an empty slot reading 0, a loss
        // (-1) or a missing file (-2) is never stored.
        if (selected_ >= bestScoreSlots || result <= bestScoreOf(selected_)) return;
        bestScores[size_t(selected_)] = result;
        printLine("New high score " + intToText(selected_) + ": " + intToText(result));
        saveScores();
    }

    // Winning the highest open mission opens the next one, if there is one.
    void advanceCampaign(int32_t result) {
        // Only a positive result on the highest open mission counts.
        if (result <= 0 || selected_ != openLimit()) return;
        // For example, openLimit 3 with lastIndex_ 5 stores 4. The save below runs even when the
        // limit was not raised.
        if (missionLimit_ < lastIndex_) missionLimit_ = openLimit() + 1;
        saveMissionLimit(missionLimit_);
    }

    MissionPlayer play_;
    // Listed once. Launches index this list by selected_.
    std::vector<std::string> levelFiles_ = listLevelFiles(levelFolder);
    std::shared_ptr<guiText> launchLabel_ = createLaunchLabel(cx, cy);
    // Stored progress as loaded; it may lie outside the listed missions, and openLimit clamps it.
    int32_t missionLimit_ = loadMissionLimit();
    // Until the fade-in lists the names, the files listed at the start stand for them.
    int32_t lastIndex_ = int32_t(levelFiles_.size()) - 1;
    // Opens on the highest open mission. Members initialise in declaration order, so this must
    // stay below missionLimit_ and lastIndex_, which openLimit reads.
    int32_t selected_ = openLimit();
    int32_t rotation_ = restingRotation(selected_);
    // Upper arrow ring; a click on it selects the next mission.
    std::shared_ptr<Ring> upperRing_ = arrowRing(195);
    // Lower arrow ring; a click on it selects the previous mission.
    std::shared_ptr<Ring> lowerRing_ = arrowRing(160);
};

}  // namespace

void showLevelList() { showLevelList(runMission); }

void showLevelList(const MissionPlayer& play) { LevelListScreen(play).run(); }
