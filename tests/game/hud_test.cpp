/*
 * Tests the heads-up display: wrapped-text measuring, the typing of messages, radar markers, and
 * the drawing of panels, radar, message column and end screens. Pure-logic tests drive time
 * through the global frameTime, set before each Update, and set warningPulse and
 * warningPulseDirection directly before reading them back. HudTest opens an offscreen GL display
 * in SetUp, starts a mission and clears the screen; each test then draws and reads pixels back.
 * Checks compare either within 3 per channel through near, or exactly, by comparing two draws on
 * freshly cleared screens through drawn. ErasingTypist is a reference model that HudMessage typing
 * must match frame by frame.
 */
#include "game/hud/hud.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/hud/text_box.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_factory.h"
#include "mission_fixture.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "support/output_capture.h"
#include "support/program_state.h"

namespace {

// The display opened in SetUp has this size; later numbers derive from it, such as a message width
// of 480 (three quarters of 640) and the radar centre at 480 - 112 = 368.
constexpr int screenWidth = 640, screenHeight = 480;

// Signed ints, so that near can take differences that go below zero.
struct Rgb {
    int red, green, blue;
};

std::ostream& operator<<(std::ostream& out, const Rgb& pixel) {
    return out << "(" << pixel.red << ", " << pixel.green << ", " << pixel.blue << ")";
}

// Unpacks red from the low byte, then green and blue, and drops the top byte; a value of 0x0000FF
// reads as (255, 0, 0).
Rgb pixelAt(int x, int y) {
    const uint32_t value = readDisplayPixels(x, y, 1, 1).pixels.at(0);
    return {int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF)};
}

// A slack of 3 per channel absorbs blending rounding, such as a half-black box over white giving
// 127 or 128.
testing::AssertionResult near(Rgb actual, Rgb expected) {
    if (std::abs(actual.red - expected.red) <= 3 && std::abs(actual.green - expected.green) <= 3 &&
        std::abs(actual.blue - expected.blue) <= 3)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pixel " << actual << " where " << expected << " was expected";
}

std::vector<uint32_t> screenPixels() { return readDisplayPixels(0, 0, screenWidth, screenHeight).pixels; }

// Resets blend, rotation, alpha and colour first, so state left by an earlier draw can't tint the
// backdrop; over white, translucent black shows as a readable grey level.
void paintWhite() {
    SetBlend(BlendMode::Alpha);
    SetRotation(0);
    SetAlpha(1);
    SetColor(255, 255, 255);
    DrawRect(0, 0, screenWidth, screenHeight);
}

// Text drawing that needs no display: the measures of the built-in font.
class WrappedText : public ProgramStateTest {
protected:
    // Every wrapped line is expected to be this tall, whatever its text.
    const int lineHeight = TextHeight("x");
};

// Only the first space after the word is consumed, so "a  b" leaves " b", and a leading space
// yields an empty word.
TEST_F(WrappedText, PopWordTakesTheFirstWordAndItsSpace) {
    const struct {
        const char* text;
        const char* word;
        const char* rest;
    } cases[] = {
        {"alpha beta", "alpha", "beta"}, {"alpha", "alpha", ""}, {"a  b", "a", " b"},
        {" lead", "", "lead"},           {"", "", ""},           {"end ", "end", ""},
    };
    for (const auto& c : cases) {
        std::string_view text = c.text;
        EXPECT_EQ(popWord(text), c.word) << '"' << c.text << '"';
        EXPECT_EQ(text, c.rest) << '"' << c.text << '"';
    }
}

// The width counts each word with its trailing space, so twoWords fits "aaa bbb " exactly, and one
// pixel less pushes "bbb" to a line of its own.
TEST_F(WrappedText, TheBlockHeightCountsItsLines) {
    const int twoWords = TextWidth("aaa ") + TextWidth("bbb ");
    const struct {
        const char* text;
        int width;
        int lines;
    } cases[] = {
        {"aaa bbb ccc", twoWords, 2},
        {"aaa bbb ccc", twoWords - 1, 3},
        {"aaa bbb ccc", 10000, 1},
        {"", 100, 1},
        {"aaa", 1, 2},  // too wide alone: an empty line first
    };
    for (const auto& c : cases) {
        // n lines with n - 1 gaps of the spacing 3: two lines give 3 + 2 * lineHeight.
        const int height = (c.lines - 1) * 3 + c.lines * lineHeight;
        // Drawing and measuring must agree, since callers size a box by measuring before they
        // draw.
        EXPECT_EQ(drawWrappedText(c.text, 0, 0, c.width, 3), height) << '"' << c.text << "\" at " << c.width;
        EXPECT_EQ(wrappedTextHeight(c.text, c.width, 3), height)
            << "measured: \"" << c.text << "\" at " << c.width;
    }
}

// At width 1 each of the 40 words wants a line of its own, but the layout stops at 31 lines and so
// at 30 gaps.
TEST_F(WrappedText, AtMostThirtyOneLinesAreLaidOut) {
    std::string text;
    for (int word = 0; word < 40; ++word) text += "word ";
    EXPECT_EQ(drawWrappedText(text, 0, 0, 1, 3), 30 * 3 + 31 * lineHeight);
    EXPECT_EQ(wrappedTextHeight(text, 1, 3), 30 * 3 + 31 * lineHeight);
}

// One character costs 0.009 s: the first 1/60 s frame (0.0167) types two, and 54 frames, 0.9 s,
// type 100 / 0.009 = 100. Life starts at 12 and drops by each frame time, to 12 - 0.9.
TEST(HudMessageTyping, TypesAboutTwoCharactersAFrameAndIsCompleteAfterNineTenthsOfASecond) {
    const ProgramState state;
    const auto message = HudMessage::Create(std::string(100, 'm'), 255, 255, 255, 300);
    EXPECT_EQ(message->shownText, "");
    EXPECT_EQ(message->fullText.size(), 100u);
    frameTime = 1.0f / 60;
    message->Update();
    EXPECT_EQ(message->shownText, "mm");
    for (int frame = 1; frame < 54; ++frame) message->Update();
    EXPECT_EQ(message->shownText.size(), 100u);
    EXPECT_NEAR(message->life, 12 - 0.9, 1e-4);
}

// The first character shows at once even with no time passing, because typing runs while the timer
// is at or below zero.
TEST(HudMessageTyping, WhilePausedOnlyTheFirstCharacterShows) {
    const ProgramState state;
    const auto message = HudMessage::Create("Hold position", 255, 255, 255, 300);
    frameTime = 0;
    for (int frame = 0; frame < 1000; ++frame) message->Update();
    EXPECT_EQ(message->shownText, "H");
    EXPECT_EQ(message->life, 12);
    frameTime = 0.05f;
    message->Update();
    EXPECT_EQ(message->shownText, "Hold p") << "0.009 in hand, 0.05 more owed: five characters";
}

// Typing as it once was done, by moving each character from the front of the text still
// to come to the end of the text shown: what typing by position must show, frame by frame.
class ErasingTypist {
public:
    // pending_ holds the text still to come; shown_ grows from its front.
    explicit ErasingTypist(std::string text) : pending_(std::move(text)) {}

    const std::string& Update() {
        // Once everything is shown the timer stops moving.
        if (!pending_.empty()) {
            // The subtraction is done in double and stored as float, so borderline frames such as
            // 0.009f round step by step in a known way; the comparison below is exact.
            timer_ = static_cast<float>(double{timer_} - frameTime);
            // A timer that lands on exactly 0 types one more character, so a frame of precisely
            // one step may type two.
            while (timer_ <= 0 && !pending_.empty()) {
                timer_ = static_cast<float>(double{timer_} + 0.009f);
                shown_ += pending_.front();
                pending_.erase(0, 1);
            }
        }
        return shown_;
    }

private:
    std::string shown_, pending_;
    float timer_ = 0.0f;
};

// ASSERT_EQ leaves the whole test at the first frame that differs, so only the first divergence is
// reported.
TEST(HudMessageTyping, ShowsTheSameLettersFrameByFrameAsErasingFromTheFront) {
    const ProgramState state;
    const std::string texts[] = {"", "X", "Convoy Command - Hold position, pilot.", std::string(300, 'w'),
                                 "two  spaces and a tail "};
    // Steady frames of several rates, a pause, a long stall and uneven frames.
    const std::vector<float> frameRuns[] = {
        std::vector<float>(200, 1.0f / 60),
        std::vector<float>(200, 1.0f / 144),
        std::vector<float>(200, 1.0f / 20),
        {0, 0, 0, 1.0f / 60, 0, 0.25f, 1.0f / 60, 0.0089f, 0.009f, 0.0091f, 0.018f, 3.0f, 1.0f / 30},
    };
    for (const std::string& text : texts) {
        for (const auto& frames : frameRuns) {
            const auto message = HudMessage::Create(text, 255, 255, 255, 300);
            ErasingTypist reference(text);
            for (size_t frame = 0; frame < frames.size(); ++frame) {
                frameTime = frames[frame];
                message->Update();
                ASSERT_EQ(message->shownText, reference.Update())
                    << "frame " << frame << " of " << frames.size() << " typing \"" << text << '"';
            }
        }
    }
}

// A marker starts with 6 seconds and loses the frame time each Update: 6 - 1.5 = 4.5, while
// lifetime keeps the start value.
TEST(RadarMarkers, AgeByTheFrameTime) {
    const ProgramState state;
    const auto marker = RadarMarker::Create(3, -4, 255, 0, 0);
    EXPECT_EQ((std::vector<int>{marker->x, marker->y, marker->red, marker->green, marker->blue}),
              (std::vector<int>{3, -4, 255, 0, 0}));
    frameTime = 1.5f;
    marker->Update();
    EXPECT_EQ(marker->timeLeft, 4.5f);
    EXPECT_EQ(marker->lifetime, 6);
}

// The display and the drawing of the heads-up display, over a started mission whose
// player's ship stands at the origin heading right.
class HudTest : public MissionFixture {
protected:
    // The base fixture is set up first; markers are cleared so that the counts and pixels come
    // only from what each test adds.
    void SetUp() override {
        MissionFixture::SetUp();
        // The offscreen SDL video driver provides a GL context without a screen.
        ASSERT_TRUE(openDisplay(screenWidth, screenHeight, 0, 60))
            << "no GL display: run with SDL_VIDEODRIVER=offscreen";
        mission = startMission(plainLevel(300));
        hud = mission->hud.get();
        hud->radarMarkers.clear();
        // What the display's first panel sets for everything after it.
        SetBlend(BlendMode::Alpha);
        clearDisplay();
    }

    // The world keeps the ship and the list only gets its pointer; the list chosen decides the
    // blip colour in the radar tests.
    Ship* shipAt(float x, float y, std::list<Ship*>& list) {
        Ship* ship = mission->world->keep(
            WeaponFactory::CreateArmedShip(0, 0, shipinfo::Find("Raider"), mission->world.get()));
        ship->x = x;
        ship->y = y;
        list.push_back(ship);
        return ship;
    }

    // What the draw leaves on a cleared screen.
    template <typename Draw>
    std::vector<uint32_t> drawn(Draw draw) {
        // Clearing first means two draws compare equal only if their own pixels match.
        clearDisplay();
        draw();
        return screenPixels();
    }

    std::shared_ptr<Mission> mission;
    Hud* hud = nullptr;
};

// The old mission's timers are zeroed first, so the new mission's values of 2 can only come from
// Create.
TEST_F(HudTest, CreateMakesTheMissionCurrentAndArmsBothResultTimers) {
    mission->failureDelay = 0;
    mission->successFade = 0;
    const auto next = Mission::Create(plainLevel());
    EXPECT_EQ(currentMission, next);
    EXPECT_EQ(next->failureDelay, 2);
    EXPECT_EQ(next->successFade, 2);
    EXPECT_TRUE(next->hud->messages.empty());
    EXPECT_TRUE(next->hud->radarMarkers.empty());
}

// Each case starts from a set pulse and direction; at 2000 a second, 0 by 0.25 s gives 500, and a
// frame time of 0 leaves both unchanged even at 1999 or 2000.
TEST_F(HudTest, TheWarningPulseSweepsTwoThousandASecondAndTurnsAtItsEnds) {
    const struct {
        int pulse, direction;
        float frame;
        int newPulse, newDirection;
    } cases[] = {
        {0, 1, 0.25f, 500, 1},     {1800, 1, 0.15f, 2100, 1},  // may end a step beyond the top
        {2100, 1, 0.5f, 1500, -1}, {100, -1, 0.25f, 250, 1},   // turns at the top and the bottom
        {2000, 1, 0.0f, 2000, 1},  {1999, 1, 0.0f, 1999, 1},   // paused
        {0, 1, 0.0005f, 0, 1},     {-300, -1, 0.1f, 100, 1},   // each step truncates
    };
    for (const auto& c : cases) {
        warningPulse = c.pulse;
        warningPulseDirection = c.direction;
        frameTime = c.frame;
        hud->UpdatePulse();
        EXPECT_EQ(warningPulse, c.newPulse) << c.pulse << " by " << c.frame;
        EXPECT_EQ(warningPulseDirection, c.newDirection) << c.pulse << " by " << c.frame;
    }
}

// After 6 s a new marker is at exactly 0 and stays; only the further 0.01 takes it below zero and
// removes it.
TEST_F(HudTest, MarkersExpireOnceTheirTimeIsBelowZero) {
    hud->radarMarkers.push_back(RadarMarker::Create(0, 0, 0, 200, 0));
    frameTime = 6.0f;
    hud->Update();
    EXPECT_EQ(hud->radarMarkers.size(), 1u) << "at exactly 0 it stays";
    frameTime = 0;
    hud->Update();
    EXPECT_EQ(hud->radarMarkers.size(), 1u);
    frameTime = 0.01f;
    hud->Update();
    EXPECT_TRUE(hud->radarMarkers.empty());
}

// AddMessage puts each new message at the front. At 11.5 s the first three still live; 0.5 s more
// brings them to 0 and ends them, while "four" keeps 11.5.
TEST_F(HudTest, MessagesStandNewestFirstAndExpireAfterTwelveSeconds) {
    frameTime = 0;
    for (const char* text : {"one", "two", "three"}) hud->AddMessage(text, 255, 255, 255);
    std::vector<std::string> texts;
    for (const auto& message : hud->messages) texts.push_back(message->fullText);
    EXPECT_EQ(texts, (std::vector<std::string>{"three", "two", "one"}));
    EXPECT_EQ(hud->messages.front()->width, 480) << "three quarters of the screen";

    frameTime = 11.5f;
    hud->UpdateDrawMessages(10, 6);
    EXPECT_EQ(hud->messages.size(), 3u);
    hud->AddMessage("four", 255, 255, 255);
    frameTime = 0.5f;
    hud->UpdateDrawMessages(10, 6);
    ASSERT_EQ(hud->messages.size(), 1u) << "a life of exactly 0 is over";
    EXPECT_EQ(hud->messages.front()->fullText, "four");
}

// Adding most + 40 messages pushes out the oldest 40, so the back is "radio 40" and the front the
// last one added.
TEST_F(HudTest, PastTheMostMessagesTheOldestGiveWay) {
    frameTime = 0;
    const size_t most = Hud::mostMessages;
    for (size_t i = 0; i < most + 40; ++i) hud->AddMessage("radio " + std::to_string(i), 255, 255, 255);
    ASSERT_EQ(hud->messages.size(), most);
    EXPECT_EQ(hud->messages.front()->fullText, "radio " + std::to_string(most + 39));
    EXPECT_EQ(hud->messages.back()->fullText, "radio 40");
    hud->UpdateDrawMessages(10, 6);
    EXPECT_EQ(hud->messages.size(), most);

    frameTime = 12.0f;
    hud->UpdateDrawMessages(10, 6);
    hud->AddMessage("after the flood", 255, 255, 255);
    ASSERT_EQ(hud->messages.size(), 1u) << "the kept ones still expire";
}

// Boxes are added with heights 20, 40 and 20, newest first. Each box is height + 6 tall, and the
// next starts height + 9 lower: 6 to 31, then 35 (6 + 20 + 9) to 80, then 84 (35 + 40 + 9) to 109,
// with three white rows between.
TEST_F(HudTest, TheMessageColumnStacksBoxesNinePixelsApart) {
    frameTime = 0;
    for (int height : {20, 40, 20}) {
        hud->AddMessage("", 255, 255, 255);
        hud->messages.front()->height = height;
        hud->messages.front()->width = 50;
    }
    paintWhite();
    hud->UpdateDrawMessages(10, 6);
    // Boxes (height + 6) at y = 6, 35 and 84, half-black over white.
    const Rgb box{128, 128, 128}, white{255, 255, 255};
    const struct {
        int y;
        Rgb colour;
    } rows[] = {{5, white}, {6, box},    {31, box}, {32, white}, {34, white}, {35, box},
                {80, box},  {81, white}, {84, box}, {109, box},  {110, white}};
    for (const auto& row : rows) EXPECT_TRUE(near(pixelAt(11, row.y), row.colour)) << "row " << row.y;
    EXPECT_TRUE(near(pixelAt(10 + 55, 10), box)) << "width + 6";
    EXPECT_TRUE(near(pixelAt(10 + 56, 10), white));
}

// The box stays at half black (128) down to 6 s of life, then fades: at 3 s it reads 191, a
// quarter black, which fits half alpha scaled by life / 6; at -1 nothing shows.
TEST_F(HudTest, AMessageIsOpaqueForSixSecondsThenFadesOut) {
    const auto message = HudMessage::Create("", 255, 255, 255, 40);
    const struct {
        float life;
        int boxLevel;
    } cases[] = {{12, 128}, {6.5f, 128}, {6, 128}, {3, 191}, {-1, 255}};
    for (const auto& c : cases) {
        clearDisplay();
        paintWhite();
        message->life = c.life;
        message->Draw(10, 10);
        EXPECT_TRUE(near(pixelAt(12, 12), {c.boxLevel, c.boxLevel, c.boxLevel})) << "life " << c.life;
    }
}

// The second line must land at y + spacing + line height, pixel for pixel.
TEST_F(HudTest, WrappedLinesStandOneLineHeightAndTheSpacingApart) {
    const int width = TextWidth("aaa ") + TextWidth("bbb ");
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetBlend(BlendMode::Alpha);
    const auto wrapped = drawn([&] { drawWrappedText("aaa bbb ccc", 10, 20, width, 3); });
    const auto byHand = drawn([&] {
        DrawText("aaa bbb ", 10, 20);
        DrawText("ccc ", 10, static_cast<float>(20 + 3 + TextHeight("x")));
    });
    EXPECT_TRUE(wrapped == byHand);
}

TEST_F(HudTest, ATextBoxIsAHalfClearBlackBoxUnderTheText) {
    clearDisplay();
    paintWhite();
    drawTextBox("Abort?", 100, 100, 200, 0.0f, 255, 0, 0);
    EXPECT_EQ(screenPixels(), std::vector<uint32_t>(screenWidth * screenHeight, 0xFFFFFFFFu))
        << "alpha 0 shows nothing";

    drawTextBox("Abort?", 100, 100, 200, 1.0f, 255, 0, 0);
    EXPECT_TRUE(near(pixelAt(101, 101), {77, 77, 77}));
    EXPECT_TRUE(near(pixelAt(299, 100 + TextHeight("x") + 5), {77, 77, 77})) << "width by text height + 6";
    EXPECT_TRUE(near(pixelAt(300, 101), {255, 255, 255}));
    EXPECT_TRUE(near(pixelAt(101, 100 + TextHeight("x") + 6), {255, 255, 255}));
    int red = 0;
    for (uint32_t value : readDisplayPixels(100, 100, 200, 40).pixels)
        if ((value & 0xFFFFFF) == 0x0000FF) ++red;
    EXPECT_GT(red, 10) << "the text is opaque";
    EXPECT_EQ(drawState().blend, BlendMode::Alpha);
}

// At 6 s left the cross has width 3, a rotation of -1080 and arms of 11 pixels; at 3 s these are
// 1.5, -540 and 7.5, so width and turn both scale with the time left.
TEST_F(HudTest, AMarkerShrinksAndThinsAsItsTimeRunsOut) {
    // Both crosses lie on the axes at these times; a lit pixel is red, at 0.7 or more.
    const auto lit = [](int x, int y) {
        const Rgb pixel = pixelAt(x, y);
        return pixel.red >= 175 && pixel.green == 0 && pixel.blue == 0;
    };
    const auto marker = RadarMarker::Create(0, 0, 255, 0, 0);
    marker->Draw(100, 100);
    EXPECT_EQ(drawState().lineWidth, 3);
    EXPECT_EQ(drawState().rotation, -1080);
    EXPECT_TRUE(lit(110, 100)) << "arms of 11 pixels";
    EXPECT_TRUE(lit(100, 89));
    EXPECT_TRUE(lit(90, 100));
    EXPECT_FALSE(lit(113, 100));

    clearDisplay();
    marker->timeLeft = 3;
    marker->Draw(100, 100);
    EXPECT_EQ(drawState().lineWidth, 1.5f);
    EXPECT_EQ(drawState().rotation, -540) << "turned 540 degrees each way";
    EXPECT_TRUE(lit(106, 100)) << "arms of 7.5 pixels";
    EXPECT_TRUE(lit(100, 94));
    EXPECT_FALSE(lit(110, 100));
    EXPECT_FALSE(lit(100, 90));
}

// Scale 2500 / 88: x 1250 becomes 44 pixels, so x = 152; y 2500 lands 88 lower, at 456. Ships
// farther than 2500 sit on the rim: 10000 goes to 196, and (-3000, -4000), 5000 away, goes to 88 *
// (-0.6, -0.8) = (-52.8, -70.4), so (55, 297).
TEST_F(HudTest, RadarBlipsStandByScaleWithinRangeAndOnTheRimBeyond) {
    // The radar's disc centre is (108, H - 112) = (108, 368); 88 pixels show 2500.
    shipAt(1250, 0, mission->enemyShips);
    shipAt(0, 2500, mission->convoyShips);
    shipAt(10000, 0, mission->startShips);
    shipAt(-1250, -1250, mission->escortShips);
    shipAt(-3000, -4000, mission->endShips);
    hud->DrawRadar(mission->hudView(), 20, screenHeight - 200);
    const struct {
        int x, y;
        Rgb colour;
    } blips[] = {
        {152, 368, {200, 0, 0}}, {108, 456, {200, 200, 0}}, {196, 368, {0, 200, 200}},
        {64, 324, {0, 200, 0}},  {55, 297, {0, 200, 200}},
    };
    // Each blip also lights its side neighbours at half strength and its corners at a quarter.
    for (const auto& blip : blips) {
        EXPECT_TRUE(near(pixelAt(blip.x, blip.y), blip.colour)) << blip.x << ", " << blip.y;
        const Rgb half{blip.colour.red / 2, blip.colour.green / 2, blip.colour.blue / 2};
        EXPECT_TRUE(near(pixelAt(blip.x + 1, blip.y), half))
            << "side neighbour of " << blip.x << ", " << blip.y;
        const Rgb quarter{blip.colour.red / 4, blip.colour.green / 4, blip.colour.blue / 4};
        EXPECT_TRUE(near(pixelAt(blip.x - 1, blip.y - 1), quarter))
            << "corner neighbour of " << blip.x << ", " << blip.y;
    }
    EXPECT_EQ(drawState().rotation, 0);
}

// Three ships share one spot; the convoy's yellow must win, so it is drawn after the others.
TEST_F(HudTest, TheConvoyIsDrawnOverTheOtherBlips) {
    shipAt(1250, 0, mission->convoyShips);
    shipAt(1250, 0, mission->enemyShips);
    shipAt(1250, 0, mission->startShips);
    hud->DrawRadar(mission->hudView(), 20, screenHeight - 200);
    EXPECT_TRUE(near(pixelAt(152, 368), {200, 200, 0}));
}

// Minutes and seconds are truncated and negatives show 0:00: 125.7 gives 2:05. Each ETA must match
// the same text panel drawn directly.
TEST_F(HudTest, ThePanelsShowTheTimeLeftAndTheSecondaryCharges) {
    const struct {
        float timeLeft;
        const char* text;
    } cases[] = {{125.7f, "ETA: 2:05"}, {59.99f, "ETA: 0:59"}, {9.5f, "ETA: 0:09"}, {0, "ETA: 0:00"},
                 {-3, "ETA: 0:00"},     {3600, "ETA: 60:00"},  {600, "ETA: 10:00"}};
    for (const auto& c : cases) {
        const auto eta = drawn([&] { hud->DrawEta(c.timeLeft, 170, 400); });
        const auto expected = drawn([&] { hud->DrawTextPanel(c.text, 170, 400, 60, 255, 90); });
        EXPECT_TRUE(eta == expected) << c.timeLeft << " should show " << c.text;
    }

    // A stub weapon that reports 7 charges; with no secondary weapon the panel shows 0.
    class Rockets : public Weapon {
    public:
        int GetCharges() const override { return 7; }
    };
    Ship& hawk = *player(*mission);
    const auto plain = drawn([&] { hud->DrawSecondaryCharges(hawk, 300, 400); });
    EXPECT_TRUE(plain ==
                drawn([&] { hud->DrawTextPanel("Secondary Weapon Charges: 0", 300, 400, 220, 180, 130); }));
    auto rockets = std::make_shared<Rockets>();
    hawk.secondaryWeapon = rockets.get();
    const auto loaded = drawn([&] { hud->DrawSecondaryCharges(hawk, 300, 400); });
    EXPECT_TRUE(loaded ==
                drawn([&] { hud->DrawTextPanel("Secondary Weapon Charges: 7", 300, 400, 220, 180, 130); }));
    // The stub dies at the end of the test, so the ship must not keep pointing at it.
    hawk.secondaryWeapon = nullptr;
}

// The fixed clock makes the printed line predictable. Past 6500 the warning prints the clock and
// the pulse against its top, 1000 / 2000 = 0.5.
TEST_F(HudTest, TheReturnWarningShowsBeyondTheWarningDistanceWithTwoLinesAFrame) {
    setClockSource([] { return 4242u; });
    warningPulse = 1000;
    frameTime = 0;
    for (const auto& [distance, lines] : std::vector<std::pair<int, std::string>>{
             {6500, ""}, {6501, "4242\nat 1000 wt 2000 calc 0.500000000\n"}}) {
        mission->playerDistance = distance;
        clearDisplay();
        auto out = captureStdout();
        hud->Draw(mission->hudView());
        EXPECT_EQ(out.text(), lines) << "at " << distance;
    }
    int red = 0;
    for (uint32_t value : readDisplayPixels(0, 297, screenWidth, 30).pixels)
        if ((value & 0xFF) > 60 && (value >> 8 & 0xFF) < 10) ++red;
    EXPECT_GT(red, 10) << "red text at half alpha near y = 300";

    // Once the mission has failed, no warning line is printed.
    mission->failed = 1;
    auto out = captureStdout();
    hud->Draw(mission->hudView());
    EXPECT_EQ(out.text(), "") << "the failure screen takes its place";
}

// A fade of 2 draws nothing on the black screen; at 0 the veil and banner are fully shown.
TEST_F(HudTest, TheSuccessScreenFadesInOverTwoSeconds) {
    mission->succeeded = 1;
    const struct {
        float fade;
        Rgb veil, banner;
    } cases[] = {
        {2, {0, 0, 0}, {0, 0, 0}},
        {1, {54, 50, 0}, {154, 152, 128}},
        {0, {162, 149, 2}, {255, 255, 255}},
    };
    for (const auto& c : cases) {
        clearDisplay();
        hud->DrawSuccess(c.fade);
        EXPECT_TRUE(near(pixelAt(5, 5), c.veil)) << "veil at " << c.fade;
        EXPECT_TRUE(near(pixelAt(320, 96), c.banner)) << "banner at (W / 2, H x 0.2) at " << c.fade;
    }
}

// A delay of 2 leaves the white scene untouched; at 0 the veil darkens it to about a quarter (64)
// under a white banner.
TEST_F(HudTest, TheFailureScreenDarkensTheSceneAndShowsItsBanner) {
    const struct {
        float delay;
        Rgb veil, banner;
    } cases[] = {
        {2, {255, 255, 255}, {255, 255, 255}},
        {1, {191, 191, 191}, {223, 223, 223}},
        {0, {64, 64, 64}, {255, 255, 255}},
    };
    for (const auto& c : cases) {
        clearDisplay();
        paintWhite();
        hud->DrawFailure(c.delay);
        EXPECT_TRUE(near(pixelAt(5, 5), c.veil)) << "veil at " << c.delay;
        EXPECT_TRUE(near(pixelAt(320, 140), c.banner)) << "banner at (W / 2, H / 2 - 100) at " << c.delay;
    }
}

// Half a second ages the message from 12 to 11.5 and types all 14 characters, since 0.5 / 0.009 is
// well over 14; the printed output is dropped.
TEST_F(HudTest, TheWholeDisplayDrawsInTheAlphaBlendModeAndAgesTheMessages) {
    hud->AddMessage("Convoy sighted", 255, 255, 255);
    frameTime = 0.5f;
    auto quiet = captureStdout();
    hud->Draw(mission->hudView());
    quiet.drop();
    EXPECT_EQ(drawState().blend, BlendMode::Alpha);
    EXPECT_EQ(hud->messages.front()->life, 11.5f);
    EXPECT_EQ(hud->messages.front()->shownText, "Convoy sighted");
}

}  // namespace
