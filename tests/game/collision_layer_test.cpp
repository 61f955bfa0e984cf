/*
 * Tests a collision layer of segments and circles in several parts. One part checks its CRLF text
 * layout, written and read back against a hand-written fixture. Another checks the geometry:
 * distance, crossing, push-out, touch, raycast and removal near a point. Vector2 arithmetic,
 * drawing on an offscreen GL display and the mouse editing tools driven by queued SDL events are
 * also covered. Helpers flatten a layer into plain values for whole-list comparison, and
 * out-parameters start at a marker value so a test can see that a call left them alone.
 */
#include "game/world/collision_layer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/world/collision_editor.h"
#include "platform/byte_stream.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "support/output_capture.h"
#include "support/program_state.h"
#include "support/sdl_events.h"
#include "support/temp_folder.h"

namespace {

// Used to show that Sign and SameSign treat NaN as negative.
const float nan = std::numeric_limits<float>::quiet_NaN();
// What out-parameters hold before a call that should leave them alone.
constexpr float untouched = 999.0f;

struct LineValues {
    float x1, y1, x2, y2;
    bool operator==(const LineValues&) const = default;
};
struct CircleValues {
    float x, y, radius;
    bool operator==(const CircleValues&) const = default;
};
std::ostream& operator<<(std::ostream& out, const LineValues& line) {
    return out << "(" << line.x1 << ", " << line.y1 << ")-(" << line.x2 << ", " << line.y2 << ")";
}
std::ostream& operator<<(std::ostream& out, const CircleValues& circle) {
    return out << "(" << circle.x << ", " << circle.y << " r " << circle.radius << ")";
}

// The values keep the layer's list order, so a comparison also checks order.
std::vector<LineValues> linesOf(const CollisionLayer& layer) {
    std::vector<LineValues> values;
    for (const auto& line : layer.lines) values.push_back({line->x1, line->y1, line->x2, line->y2});
    return values;
}
std::vector<CircleValues> circlesOf(const CollisionLayer& layer) {
    std::vector<CircleValues> values;
    for (const auto& circle : layer.circles) values.push_back({circle->x, circle->y, circle->radius});
    return values;
}

// Paths are built from the compile-time fixture root.
std::string fixture(const std::string& name) { return std::string(TALVORIC_FIXTURES) + "/collision/" + name; }

// Added mixed up on purpose: the file holds every segment before every circle.
std::shared_ptr<CollisionLayer> twoOfEach() {
    auto layer = CollisionLayer::Create();
    layer->AddLine(CollisionLine::Create(0, 0, 100, 50));
    layer->AddCircle(CollisionCircle::Create(10, 20, 5));
    // The huge values exercise how reals are written as text.
    layer->AddLine(CollisionLine::Create(-2.5f, 0.1f, 12345678.0f, 1e10f));
    layer->AddCircle(CollisionCircle::Create(-7, 3.25f, 0));
    return layer;
}

// ---- the text layout ----

TEST(CollisionLayerText, WritesSegmentsThenCirclesAsTheHandWrittenFile) {
    // The saved file must match the fixture byte for byte, including line ends.
    TempFolder folder;
    ASSERT_TRUE(twoOfEach()->SaveFile(folder / "layer.txt"));
    EXPECT_EQ(TempFolder::read(folder / "layer.txt"), TempFolder::read(fixture("two_of_each.txt")));
}

TEST(CollisionLayerText, AnEmptyLayerIsItsHeaderAndTerminator) {
    WriteBuffer buffer;
    CollisionLayer::Create()->Save(buffer);
    EXPECT_EQ(buffer.bytes(), "Collision Layer\r\nEnd of Collision Layer\r\n");
}

// Loading keeps list order, so saving the loaded layer reproduces the same bytes.
TEST(CollisionLayerText, ReadingTheFileBackGivesTheSameLayerAndBytes) {
    const auto layer = CollisionLayer::LoadFile(fixture("two_of_each.txt"));
    ASSERT_TRUE(layer);
    const auto original = twoOfEach();
    EXPECT_EQ(linesOf(*layer), linesOf(*original));
    EXPECT_EQ(circlesOf(*layer), circlesOf(*original));
    WriteBuffer again;
    layer->Save(again);
    EXPECT_EQ(again.bytes(), TempFolder::read(fixture("two_of_each.txt")));
}

// The values include subnormals, the largest float and −0. Comparing with == cannot tell −0 from
// 0, so the sixth segment, built from −0.0f, is checked with signbit as well.
TEST(CollisionLayerText, EveryRealSurvivesTheRoundTripBitForBit) {
    const float values[] = {1.0f / 3.0f, -123.456f, 1e-45f, std::numeric_limits<float>::max(), 16777216.0f,
                            -0.0f,       0.1f,      7e-39f, -std::numeric_limits<float>::min()};
    auto layer = CollisionLayer::Create();
    for (const float value : values) {
        layer->AddLine(CollisionLine::Create(value, -value, value, value));
        layer->AddCircle(CollisionCircle::Create(value, value, -value));
    }
    WriteBuffer buffer;
    layer->Save(buffer);
    ReadStream stream(buffer.bytes());
    const auto copy = CollisionLayer::Load(stream);
    EXPECT_EQ(linesOf(*copy), linesOf(*layer));
    EXPECT_EQ(circlesOf(*copy), circlesOf(*layer));
    EXPECT_TRUE(std::signbit(std::next(copy->lines.begin(), 5)->get()->x1));  // -0 stays negative
}

struct DamagedFile {
    const char* what;
    std::string text;
    std::vector<LineValues> lines;
    std::vector<CircleValues> circles;
};

// From the cases: the first line is skipped unread. A line that is not exactly Line or Circle ends
// the layer, and so does the end of the stream. A shape cut short is kept with zeros for its
// missing values. Each value is read from its numeric start, so blanks are skipped, 12abc reads
// 12, and text without a leading number, inf and nan included, reads 0.
TEST(CollisionLayerText, DamagedFilesKeepWhatWasReadAndStopAtTheirEnd) {
    const DamagedFile cases[] = {
        {"empty file", "", {}, {}},
        {"header only", "Collision Layer\r\n", {}, {}},
        {"no terminator",
         "Collision Layer\r\nLine\r\n1\r\n2\r\n3\r\n4\r\nCircle\r\n5\r\n6\r\n7\r\n",
         {{1, 2, 3, 4}},
         {{5, 6, 7}}},
        {"segment cut short",
         "Collision Layer\r\nCircle\r\n5\r\n6\r\n7\r\nLine\r\n1\r\n2",
         {{1, 2, 0, 0}},
         {{5, 6, 7}}},
        {"circle cut after its keyword", "Collision Layer\r\nCircle", {}, {{0, 0, 0}}},
        {"second line neither keyword",
         "Collision Layer\r\nWall\r\nLine\r\n1\r\n2\r\n3\r\n4\r\nEnd of Collision Layer\r\n",
         {},
         {}},
        {"keywords compared with their case", "Collision Layer\r\nline\r\n1\r\n2\r\n3\r\n4\r\n", {}, {}},
        {"keyword with a trailing blank", "Collision Layer\r\nCircle \r\n1\r\n2\r\n3\r\n", {}, {}},
        {"empty line ends the layer",
         "Collision Layer\r\nCircle\r\n1\r\n2\r\n3\r\n\r\nCircle\r\n4\r\n5\r\n6\r\n",
         {},
         {{1, 2, 3}}},
        {"nothing read after the terminator",
         "Collision Layer\r\nEnd of Collision Layer\r\nCircle\r\n4\r\n5\r\n6\r\n",
         {},
         {}},
        {"any header is accepted",
         "Kollisionsschicht\r\nCircle\r\n1\r\n2\r\n3\r\nEnd of Collision Layer\r\n",
         {},
         {{1, 2, 3}}},
        {"bare LF line ends",
         "Collision Layer\nLine\n1\n2\n3\n4\nEnd of Collision Layer\n",
         {{1, 2, 3, 4}},
         {}},
        {"reals read by their numeric start",
         "Collision Layer\r\nLine\r\n25.0000000\r\n  "
         "-3.5e1xyz\r\n12abc\r\nnothing\r\nCircle\r\n$10\r\ninf\r\nnan\r\n",
         {{25, -35, 12, 0}},
         {{0, 0, 0}}},
        {"a keyword where a value is due is read as a value",
         "Collision Layer\r\nLine\r\nCircle\r\n1\r\n2\r\n3\r\nEnd of Collision Layer\r\n",
         {{0, 1, 2, 3}},
         {}},
        {"control and high bytes",
         std::string("Collision Layer\r\nCircle\r\n\0\x01\xff\r\n7", 31),
         {},
         {{0, 0, 7}}},
    };
    TempFolder folder;
    for (const DamagedFile& file : cases) {
        // The same file is overwritten for each case; write returns its path.
        const auto layer = CollisionLayer::LoadFile(folder.write("layer.txt", file.text));
        ASSERT_TRUE(layer) << file.what;
        EXPECT_EQ(linesOf(*layer), file.lines) << file.what;
        EXPECT_EQ(circlesOf(*layer), file.circles) << file.what;
    }
}

// Whatever line ends the layer, whether the terminator, other text or empty, exactly one line is
// consumed after the last shape.
TEST(CollisionLayerText, ReadingConsumesTheLineThatEndsTheLayerAndNoMore) {
    for (const char* ending : {"End of Collision Layer", "Junk", ""}) {
        ReadStream stream(std::string("Collision Layer\r\nCircle\r\n1\r\n2\r\n3\r\n") + ending +
                          "\r\nafter\r\n");
        EXPECT_EQ(CollisionLayer::Load(stream)->circles.size(), 1u) << ending;
        EXPECT_EQ(stream.readLine(), "after") << ending;
    }
}

// Both a missing file and a folder fail to load, and the error output names the path.
TEST(CollisionLayerText, AFileThatCannotBeReadGivesNoLayerAndNamesIt) {
    TempFolder folder;
    for (const std::string& path : {folder / "missing.txt", folder.path()}) {
        auto err = captureStderr();
        EXPECT_EQ(CollisionLayer::LoadFile(path), nullptr) << path;
        EXPECT_NE(err.text().find(path), std::string::npos) << path;
    }
}

// The file, longer than the layer, is replaced whole, so nothing from the old file remains.
TEST(CollisionLayerText, SavingReplacesTheWholeFileOrReportsTheFailure) {
    TempFolder folder;
    const std::string path = folder.write("layer.txt", std::string(5000, 'x'));
    ASSERT_TRUE(twoOfEach()->SaveFile(path));
    EXPECT_EQ(TempFolder::read(path), TempFolder::read(fixture("two_of_each.txt")));

    const std::string unreachable = folder / "no folder/layer.txt";
    auto err = captureStderr();
    EXPECT_FALSE(twoOfEach()->SaveFile(unreachable));
    EXPECT_NE(err.text().find(unreachable), std::string::npos);
}

// ---- Vector2 ----

TEST(Vector2Test, NormalizeGivesUnitLengthAndLeavesTheZeroVector) {
    const struct {
        float x, y, expectedX, expectedY;
    } cases[] = {
        {3, 4, 0.6f, 0.8f},
        {0, -2, 0, -1},
        {0, 0, 0, 0},
        {1e-40f, 0, 1, 0},
        {-3e38f, 3e38f, -0.70710678f, 0.70710678f},
    };
    for (const auto& entry : cases) {
        Vector2 vector = Vector2::Create(entry.x, entry.y);
        vector.Normalize();
        EXPECT_FLOAT_EQ(vector.x, entry.expectedX) << entry.x << ", " << entry.y;
        EXPECT_FLOAT_EQ(vector.y, entry.expectedY) << entry.x << ", " << entry.y;
    }
}

// Each member-function pointer is applied to a fresh (6, −8) with (2, 4), so no operation sees
// another's result.
TEST(Vector2Test, ArithmeticWorksComponentByComponentInPlace) {
    const Vector2 by = Vector2::Create(2, 4);
    const struct {
        void (Vector2::*operation)(const Vector2&);
        float expectedX, expectedY;
    } cases[] = {
        {&Vector2::Add, 8, -4}, {&Vector2::Sub, 4, -12}, {&Vector2::Mul, 12, -32}, {&Vector2::Div, 3, -2}};
    for (const auto& entry : cases) {
        Vector2 vector = Vector2::Create(6, -8);
        (vector.*entry.operation)(by);
        EXPECT_EQ(vector.x, entry.expectedX);
        EXPECT_EQ(vector.y, entry.expectedY);
    }
}

// A zero component in the divisor leaves that component as it was, rather than giving an infinity.
TEST(Vector2Test, DividingByAZeroComponentLeavesThatComponent) {
    Vector2 vector = Vector2::Create(6, -8);
    vector.Div(Vector2::Create(0, 4));
    EXPECT_EQ(vector.x, 6);
    EXPECT_EQ(vector.y, -2);
    vector.Div(Vector2::Create(0, 0));
    EXPECT_EQ(vector.x, 6);
    EXPECT_EQ(vector.y, -2);
}

// ---- segments ----

TEST(CollisionLineTest, DistanceIsToTheNearestPointOfTheSegment) {
    const struct {
        LineValues line;
        float x, y, expected;
    } cases[] = {
        {{0, 0, 10, 0}, 5, 3, 3},            // beside the middle
        {{0, 0, 10, 0}, -3, 4, 5},           // before the start
        {{0, 0, 10, 0}, 13, -4, 5},          // past the end
        {{0, 0, 10, 0}, 5, 0, 0},            // on it
        {{0, 0, 10, 0}, 10, 0, 0},           // on its end
        {{10, 0, 0, 0}, 13, 4, 5},           // either direction
        {{2, 2, 2, 2}, 5, 6, 5},             // zero length: a point
        {{0, 0, 10, 10}, 0, 10, 7.0710678f}  // diagonal
    };
    for (const auto& entry : cases) {
        const auto line = CollisionLine::Create(entry.line.x1, entry.line.y1, entry.line.x2, entry.line.y2);
        EXPECT_FLOAT_EQ(line->DistanceTo(entry.x, entry.y), entry.expected)
            << entry.line << " " << entry.x << ", " << entry.y;
    }
}

// Sign gives 0 for both zeros and −1 for NaN. SameSign compares those results, so 0 and −0 agree
// and NaN matches −1.
TEST(CollisionLineTest, SignsAndSameSign) {
    const struct {
        double value;
        int sign;
    } signs[] = {{2.5, 1},          {0.0, 0},      {-0.0, 0},      {-1e-300, -1},
                 {double(nan), -1}, {INFINITY, 1}, {-INFINITY, -1}};
    for (const auto& entry : signs) EXPECT_EQ(CollisionLine::Sign(entry.value), entry.sign) << entry.value;
    EXPECT_TRUE(CollisionLine::SameSign(3, 7));
    EXPECT_TRUE(CollisionLine::SameSign(-1, -2));
    EXPECT_TRUE(CollisionLine::SameSign(0, -0.0));
    EXPECT_TRUE(CollisionLine::SameSign(nan, -1));
    EXPECT_FALSE(CollisionLine::SameSign(0, 1));
    EXPECT_FALSE(CollisionLine::SameSign(1, -1));
}

// A crossing at (5, 5) is reported as (5.5, 5.5), and one at (−3, 4) as (−3.5, 4.5). At exactly 0
// the half unit's direction follows the denominator's sign, as the two mirrored cases show.
// Touching ends and T-joins count, while parallel, collinear and zero-length cases do not, and a
// miss leaves x and y alone.
TEST(CollisionLineTest, SegmentCrossingsAreReportedHalfAUnitAwayFromZero) {
    const struct {
        const char* what;
        LineValues line, other;
        bool meets;
        float x, y;
    } cases[] = {
        {"an X", {0, 0, 10, 10}, {0, 10, 10, 0}, true, 5.5f, 5.5f},
        {"a plus at (10, 20)", {0, 20, 20, 20}, {10, 0, 10, 40}, true, 10.5f, 20.5f},
        {"a plus at (-3, 4)", {-6, 4, 0, 4}, {-3, 0, -3, 8}, true, -3.5f, 4.5f},
        {"x exactly 0, negative denominator", {0, -5, 0, 5}, {-5, 2, 5, 2}, true, -0.5f, 2.5f},
        {"x exactly 0, positive denominator", {-5, 2, 5, 2}, {0, -5, 0, 5}, true, 0.5f, 2.5f},
        {"ends touching", {0, 0, 10, 0}, {10, 0, 10, 10}, true, 10.5f, 0.5f},
        {"a T", {0, 0, 10, 0}, {5, 0, 5, 5}, true, 5.5f, 0.5f},
        {"stops short", {0, 0, 10, 0}, {5, 1, 5, 5}, false, 0, 0},
        {"crosses the line beyond the segment", {0, 0, 10, 0}, {20, -5, 20, 5}, false, 0, 0},
        {"parallel", {0, 0, 10, 0}, {0, 5, 10, 5}, false, 0, 0},
        {"collinear and overlapping", {0, 0, 10, 0}, {5, 0, 15, 0}, false, 0, 0},
        {"the same segment", {0, 0, 10, 10}, {0, 0, 10, 10}, false, 0, 0},
        {"zero length on the other", {3, 3, 3, 3}, {0, 0, 10, 10}, false, 0, 0},
        {"zero length on this", {0, 0, 10, 10}, {3, 3, 3, 3}, false, 0, 0},
    };
    for (const auto& entry : cases) {
        const auto line = CollisionLine::Create(entry.line.x1, entry.line.y1, entry.line.x2, entry.line.y2);
        float x = untouched, y = untouched;
        EXPECT_EQ(
            line->IntersectSegment(entry.other.x1, entry.other.y1, entry.other.x2, entry.other.y2, x, y),
            entry.meets)
            << entry.what;
        EXPECT_FLOAT_EQ(x, entry.meets ? entry.x : untouched) << entry.what;
        EXPECT_FLOAT_EQ(y, entry.meets ? entry.y : untouched) << entry.what;
    }
}

// The push moves the centre away from the closest point until the distance equals the radius. At 4
// away with radius 10 that gives 6. Around the end at (103, 4), 5 from (100, 0), it gives (3, 4).
// A centre on the segment has no direction and gets no push.
TEST(CollisionLineTest, PushPutsTheCircleEdgeOnTheSegment) {
    const struct {
        const char* what;
        LineValues line;
        float x, y, r, pushX, pushY;
    } cases[] = {
        {"overlapping from below", {0, 0, 100, 0}, 50, 4, 10, 0, 6},
        {"overlapping from above", {0, 0, 100, 0}, 50, -4, 10, 0, -6},
        {"around the end", {0, 0, 100, 0}, 103, 4, 10, 3, 4},
        {"before the start", {0, 0, 100, 0}, -6, 0, 10, -4, 0},
        {"tangent", {0, 0, 100, 0}, 50, 10, 10, 0, 0},
        {"clear of it", {0, 0, 100, 0}, 50, 10.5f, 10, 0, 0},
        {"centre on the segment", {0, 0, 100, 0}, 50, 0, 10, 0, 0},
        {"zero radius on the segment", {0, 0, 100, 0}, 50, 0, 0, 0, 0},
        {"zero radius beside it", {0, 0, 100, 0}, 50, 1, 0, 0, 0},
        {"zero length segment", {0, 0, 0, 0}, 3, 4, 10, 3, 4},
        {"diagonal", {0, 0, 10, 10}, 0, 2, 5 * std::sqrt(2.0f), -4, 4},
    };
    for (const auto& entry : cases) {
        const auto line = CollisionLine::Create(entry.line.x1, entry.line.y1, entry.line.x2, entry.line.y2);
        const Vector2 push = line->PushOutVector(entry.x, entry.y, entry.r);
        EXPECT_NEAR(push.x, entry.pushX, 1e-5) << entry.what;
        EXPECT_NEAR(push.y, entry.pushY, 1e-5) << entry.what;
        // PushOut writes only a push that is not zero.
        const bool pushes = entry.pushX != 0 || entry.pushY != 0;
        float dx = untouched, dy = untouched;
        line->PushOut(entry.x, entry.y, entry.r, dx, dy);
        EXPECT_EQ(dx, pushes ? push.x : untouched) << entry.what;
        EXPECT_EQ(dy, pushes ? push.y : untouched) << entry.what;
    }
}

// ---- circles ----

TEST(CollisionCircleTest, PushMakesOverlappingCirclesJustTouch) {
    const struct {
        const char* what;
        CircleValues circle;
        float x, y, r;
        bool pushes;
        float pushX, pushY;
    } cases[] = {
        {"4.9 apart, radii 2 and 3", {4.9f, 0, 2}, 0, 0, 3, true, -0.1f, 0},
        {"5 apart, radii 2 and 3", {5, 0, 2}, 0, 0, 3, false, 0, 0},
        {"squared distance 109.83 under radii 10.5", {10.48f, 0, 5.25f}, 0, 0, 5.25f, true, -0.02f, 0},
        {"squared distance 110.04 under radii 10.5", {10.49f, 0, 5.25f}, 0, 0, 5.25f, false, 0, 0},
        {"diagonal", {0, 0, 5}, 3, 4, 5, true, 3, 4},
        {"same centre goes along +x", {7, 7, 2}, 7, 7, 3, true, 5, 0},
        {"zero radius inside", {0, 0, 5}, 1, 0, 0, true, 4, 0},
        {"two zero radii on one point", {1, 1, 0}, 1, 1, 0, false, 0, 0},
    };
    for (const auto& entry : cases) {
        const auto circle = CollisionCircle::Create(entry.circle.x, entry.circle.y, entry.circle.radius);
        float dx = untouched, dy = untouched;
        circle->PushOut(entry.x, entry.y, entry.r, dx, dy);
        EXPECT_NEAR(dx, entry.pushes ? entry.pushX : untouched, 1e-5) << entry.what;
        EXPECT_NEAR(dy, entry.pushes ? entry.pushY : untouched, 1e-5) << entry.what;
    }
}

// The distance is to the centre, not the edge, truncated: √18.5 ≈ 4.30 gives 4, and 10.7 gives 10.
TEST(CollisionCircleTest, DistanceIsInWholePixels) {
    EXPECT_EQ(CollisionCircle::Create(0.5f, 0.5f, 1)->DistanceTo(3, 4), 4);  // 4.30
    EXPECT_EQ(CollisionCircle::Create(3, 4, 1)->DistanceTo(0, 0), 5);
    EXPECT_EQ(CollisionCircle::Create(-10.7f, 0, 1)->DistanceTo(0, 0), 10);
}

TEST(CollisionCircleTest, MoveByShiftsTheCentreOnly) {
    const auto circle = CollisionCircle::Create(1, 2, 3);
    circle->MoveBy(Vector2::Create(-4, 0.5f));
    EXPECT_EQ(circle->x, -3);
    EXPECT_EQ(circle->y, 2.5f);
    EXPECT_EQ(circle->radius, 3);
}

// ---- layer queries ----

TEST(CollisionLayerQueries, CirclesPushFirstThenSegmentsAndTheLastOverlapWins) {
    auto layer = CollisionLayer::Create();
    float dx = untouched, dy = untouched;
    layer->PushOut(0, 0, 3, dx, dy);
    EXPECT_EQ(dx, untouched);
    EXPECT_EQ(dy, untouched);

    layer->AddLine(CollisionLine::Create(1, -10, 1, 10));  // pushes (-2, 0), added first
    layer->AddCircle(CollisionCircle::Create(4, 0, 2));    // pushes (-1, 0)
    layer->AddCircle(CollisionCircle::Create(0, 4, 2));    // pushes (0, -1)
    layer->AddCircle(CollisionCircle::Create(50, 50, 2));  // far away
    layer->PushOut(0, 0, 3, dx, dy);
    EXPECT_NEAR(dx, -2, 1e-6);
    EXPECT_NEAR(dy, 0, 1e-6);

    layer->lines.clear();
    layer->PushOut(0, 0, 3, dx, dy);
    EXPECT_NEAR(dx, 0, 1e-6);
    EXPECT_NEAR(dy, -1, 1e-6);
}

// A circle touches when its truncated centre distance is at most the radius sum: 5.9 counts as 5,
// which is ≤ 2 + 3. Segments use the exact distance, inclusive: 3 from a radius-3 circle touches,
// 3.1 does not.
TEST(CollisionLayerQueries, TouchesCirclesByWholePixelsAndSegmentsExactly) {
    auto layer = CollisionLayer::Create();
    EXPECT_FALSE(layer->Touches(0, 0, 100));
    layer->AddCircle(CollisionCircle::Create(0, 0, 2));
    layer->AddLine(CollisionLine::Create(20, -10, 20, 10));
    const struct {
        const char* what;
        float x, y, r;
        bool touches;
    } cases[] = {
        {"5.9 from the circle counts as 5", 5.9f, 0, 3, true},
        {"6 from the circle", 6, 0, 3, false},
        {"zero radius inside the circle", 1, 1, 0, true},
        {"zero radius beside the circle", 3, 0, 0, false},
        {"tangent to the segment", 17, 5, 3, true},
        {"just clear of the segment", 16.9f, 5, 3, false},
        {"zero radius on the segment", 20, 0, 0, true},
        {"zero radius past the segment's end", 20, 10.5f, 0, false},
        {"tangent around the segment's end", 23, 14, 5, true},
        {"far from both", 30, 30, 1, false},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(layer->Touches(entry.x, entry.y, entry.r), entry.touches) << entry.what;
}

// Circles are ignored. Of the three walls, the crossing nearest the ray's start is reported with
// the half-unit rule, so going leftwards gives y −0.5 where going rightwards gives 0.5.
TEST(CollisionLayerQueries, RaycastReportsTheCrossingNearestItsStart) {
    auto layer = CollisionLayer::Create();
    layer->AddLine(CollisionLine::Create(50, -10, 50, 10));
    layer->AddLine(CollisionLine::Create(20, -10, 20, 10));
    layer->AddLine(CollisionLine::Create(80, -10, 80, 10));
    layer->AddCircle(CollisionCircle::Create(10, 0, 5));  // rays pass through circles
    const struct {
        const char* what;
        float x1, y1, x2, y2;
        bool hits;
        float x, y;
    } cases[] = {
        {"rightwards", 0, 0, 100, 0, true, 20.5f, 0.5f},
        {"leftwards", 100, 0, 0, 0, true, 80.5f, -0.5f},
        {"from between two", 30, 0, 100, 0, true, 50.5f, 0.5f},
        {"through the circle only", 0, 0, 15, 0, false, 0, 0},
        {"past every segment", 0, 50, 100, 50, false, 0, 0},
        {"zero length", 20, 0, 20, 0, false, 0, 0},
    };
    for (const auto& entry : cases) {
        float x = untouched, y = untouched;
        layer->Raycast(entry.x1, entry.y1, entry.x2, entry.y2, x, y);
        EXPECT_FLOAT_EQ(x, entry.hits ? entry.x : untouched) << entry.what;
        EXPECT_FLOAT_EQ(y, entry.hits ? entry.y : untouched) << entry.what;
    }
}

// Segments go when their exact distance is ≤ d. Circles go when the truncated centre distance is ≤
// d + radius: √121.81 ≈ 11.04 counts as 11 ≤ 8 + 3 and is removed, while about 12.03 counts as 12
// and stays.
TEST(CollisionLayerQueries, RemoveNearDropsSegmentsWithinAndCirclesByWholePixels) {
    const struct {
        int x, y, d;
        std::vector<LineValues> lines;
        std::vector<CircleValues> circles;
    } cases[] = {
        {50, 8, 8, {{0, 50, 100, 50}}, {{50.9f, 20, 3}, {50, 100, 10}}},  // the circle is 12 away: kept
        {50, 9, 8, {{0, 0, 100, 0}, {0, 50, 100, 50}}, {{50, 100, 10}}},  // 11.04 counts as 11: removed
        {50, 45, 45, {}, {}},
        {500, 500, 0, {{0, 0, 100, 0}, {0, 50, 100, 50}}, {{50.9f, 20, 3}, {50, 100, 10}}},
    };
    for (const auto& entry : cases) {
        auto layer = CollisionLayer::Create();
        layer->AddLine(CollisionLine::Create(0, 0, 100, 0));
        layer->AddLine(CollisionLine::Create(0, 50, 100, 50));
        layer->AddCircle(CollisionCircle::Create(50.9f, 20, 3));
        layer->AddCircle(CollisionCircle::Create(50, 100, 10));
        layer->RemoveNear(entry.x, entry.y, entry.d);
        EXPECT_EQ(linesOf(*layer), entry.lines) << entry.x << ", " << entry.y << " within " << entry.d;
        EXPECT_EQ(circlesOf(*layer), entry.circles) << entry.x << ", " << entry.y << " within " << entry.d;
    }
}

// ---- circles on the move ----

// One step of a mover: go, then take the layer's push.
void step(const CollisionLayer& layer, float& x, float& y, float r, float moveX, float moveY) {
    x += moveX;
    y += moveY;
    float dx = 0, dy = 0;
    layer.PushOut(x, y, r, dx, dy);
    x += dx;
    y += dy;
}

// The mover steps by 3 from 50 and is pushed back to exactly 90, edge on the wall, after which
// every step ends there again.
TEST(MovingCircles, AMoverWalkingIntoAWallStopsWithItsEdgeOnIt) {
    auto layer = CollisionLayer::Create();
    layer->AddLine(CollisionLine::Create(100, -50, 100, 50));
    float x = 50, y = 0;
    for (int i = 0; i < 40; ++i) {
        step(*layer, x, y, 10, 3, 0);
        ASSERT_LE(x, 90.0f + 1e-4f) << "step " << i;
        ASSERT_GE(layer->lines.front()->DistanceTo(x, y), 10.0f - 1e-4f) << "step " << i;
    }
    EXPECT_FLOAT_EQ(x, 90);
    EXPECT_EQ(y, 0);
    EXPECT_TRUE(layer->Touches(x, y, 10));
}

// The downward part of each step is pushed back while the sideways part goes on: x gains 2 per
// step, 30 × 2 − 50 = 10, and y settles at −5, one radius above the wall.
TEST(MovingCircles, AMoverSlidesAlongAWallItMeetsAtAnAngle) {
    auto layer = CollisionLayer::Create();
    layer->AddLine(CollisionLine::Create(-100, 0, 100, 0));
    float x = -50, y = -20;
    for (int i = 0; i < 30; ++i) step(*layer, x, y, 5, 2, 2);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_FLOAT_EQ(y, -5);
}

TEST(MovingCircles, AMoverIsPushedAroundAPostAndNeverStaysInside) {
    auto layer = CollisionLayer::Create();
    layer->AddCircle(CollisionCircle::Create(0, 0, 10));
    // Starting 0.5 off the axis gives each push a +y part, so the mover slides round instead of
    // stopping dead.
    float x = -30, y = 0.5f;
    int steps = 0;
    while (x < 20 && steps < 200) {
        step(*layer, x, y, 5, 2, 0);
        ASSERT_GE(std::hypot(x, y), 15 - 1e-3) << "step " << steps;
        ++steps;
    }
    EXPECT_GE(x, 20);
    EXPECT_GT(y, 0);  // went round on the side it was already on
}

// Each step is 2 along the 3-4-5 direction toward the centre 50 away, and the mover stops at 6 + 4
// = 10 from it, at (32, 24).
TEST(MovingCircles, AMoverThatMeetsAnotherCircleEndsJustTouchingIt) {
    auto layer = CollisionLayer::Create();
    layer->AddCircle(CollisionCircle::Create(40, 30, 6));
    float x = 0, y = 0;
    for (int i = 0; i < 30; ++i) step(*layer, x, y, 4, 1.6f, 1.2f);  // straight at its centre
    EXPECT_NEAR(std::hypot(x - 40, y - 30), 10, 1e-3);
    EXPECT_NEAR(x, 32, 1e-3);
    EXPECT_NEAR(y, 24, 1e-3);
}

// One 50-unit step carries a radius-5 mover from 80 to 130, past the wall at 100, so the push
// never sees the overlap. The ray from the old to the new position finds it.
TEST(MovingCircles, AStepThatJumpsAThinWallIsCaughtByARayNotByThePush) {
    auto layer = CollisionLayer::Create();
    layer->AddLine(CollisionLine::Create(100, -50, 100, 50));
    float x = 80, y = 0;
    step(*layer, x, y, 5, 50, 0);
    EXPECT_EQ(x, 130);
    EXPECT_FALSE(layer->Touches(x, y, 5));
    float hitX = untouched, hitY = untouched;
    layer->Raycast(80, 0, x, y, hitX, hitY);
    EXPECT_FLOAT_EQ(hitX, 100.5f);
    EXPECT_FLOAT_EQ(hitY, 0.5f);
}

// ---- drawing ----

struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& rgb) {
    return out << "(" << rgb.red << ", " << rgb.green << ", " << rgb.blue << ")";
}

// −1 in every channel marks a failed read. Red is taken from the lowest byte of the pixel.
Rgb pixelAt(int x, int y) {
    const Pixmap pixel = readDisplayPixels(x, y, 1, 1);
    if (pixel.pixels.empty()) return {-1, -1, -1};
    const uint32_t value = pixel.pixels[0];
    return {int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF)};
}

class CollisionDrawing : public ProgramStateTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(openDisplay(64, 64, 0, 60)) << "no GL display: run with SDL_VIDEODRIVER=offscreen";
        clearDisplay();
    }
};

// Draw shifts every shape by (5, 10). The circle at (35, 40) with radius 5 covers 3 pixels away
// but not 7, and not 6 sideways.
TEST_F(CollisionDrawing, SegmentsAndCirclesDrawShiftedInTheCurrentColour) {
    auto layer = CollisionLayer::Create();
    layer->AddLine(CollisionLine::Create(0, 0, 20, 0));
    layer->AddCircle(CollisionCircle::Create(30, 30, 5));
    SetColor(0, 255, 0);
    layer->Draw(5, 10);
    const Rgb green{0, 255, 0}, black{0, 0, 0};
    EXPECT_EQ(pixelAt(5, 10), green);
    EXPECT_EQ(pixelAt(25, 10), green);  // the last pixel of a segment is drawn
    EXPECT_EQ(pixelAt(27, 10), black);
    EXPECT_EQ(pixelAt(4, 10), black);
    EXPECT_EQ(pixelAt(35, 40), green);  // the oval is filled around (35, 40)
    EXPECT_EQ(pixelAt(35, 37), green);
    EXPECT_EQ(pixelAt(35, 33), black);
    EXPECT_EQ(pixelAt(29, 40), black);
}

// ---- the mouse tools ----

void click(int x, int y) {
    pushButton(SDL_BUTTON_LEFT, true, x, y);
    pushButton(SDL_BUTTON_LEFT, false, x, y);
}

// Every test starts with nothing held, no pending hits and both tools idle.
class CollisionEditing : public ProgramStateTest {
protected:
    void SetUp() override { pollSystem(); }  // starts the event queue

    std::shared_ptr<CollisionLayer> layer = CollisionLayer::Create();
};

// Moving the pointer alone erases nothing. With the button down, the segment 4 away goes and the
// one 6 away stays. The circle whose edge is 5.9 away goes, since 10.9 truncates to 10, which is ≤
// 5 + 5.
TEST_F(CollisionEditing, EraserRemovesWhatIsWithinFivePixelsWhileTheLeftButtonIsDown) {
    layer->AddLine(CollisionLine::Create(0, 104, 200, 104));   // 4 away
    layer->AddLine(CollisionLine::Create(0, 106, 200, 106));   // 6 away
    layer->AddCircle(CollisionCircle::Create(100, 89.1f, 5));  // edge 5.9 away, counted as 5
    layer->AddCircle(CollisionCircle::Create(100, 111, 5));    // edge 6 away
    pushMotion(100, 100);
    pollSystem();
    editCollisionErase(*layer);
    EXPECT_EQ(layer->lines.size(), 2u);
    EXPECT_EQ(layer->circles.size(), 2u);

    pushButton(SDL_BUTTON_LEFT, true, 100, 100);
    pollSystem();
    editCollisionErase(*layer);
    EXPECT_EQ(linesOf(*layer), (std::vector<LineValues>{{0, 106, 200, 106}}));
    EXPECT_EQ(circlesOf(*layer), (std::vector<CircleValues>{{100, 111, 5}}));
}

// The press starts a circle at (20, 30). Motion sets its radius to the truncated pointer distance.
// The release at distance √100 = 10 adds the circle and clears placingCircle, and a later frame
// with no events adds nothing more.
TEST_F(CollisionEditing, CircleToolGrowsTheCircleToThePointerAndAddsItOnRelease) {
    pushButton(SDL_BUTTON_LEFT, true, 20, 30);
    pollSystem();
    editCollisionCircle(*layer);
    ASSERT_TRUE(collisionEditor.placingCircle);
    EXPECT_TRUE(layer->circles.empty());

    pushMotion(23, 33);
    pollSystem();
    editCollisionCircle(*layer);
    EXPECT_EQ(collisionEditor.placingCircle->radius, 4);  // 4.24 in whole pixels
    EXPECT_TRUE(layer->circles.empty());

    pushButton(SDL_BUTTON_LEFT, false, 26, 38);
    pollSystem();
    editCollisionCircle(*layer);
    EXPECT_EQ(circlesOf(*layer), (std::vector<CircleValues>{{20, 30, 10}}));
    EXPECT_FALSE(collisionEditor.placingCircle);

    pollSystem();
    editCollisionCircle(*layer);
    EXPECT_EQ(layer->circles.size(), 1u);
}

// Escape in the same frame as the release drops the circle before it can be added.
TEST_F(CollisionEditing, EscapeDropsTheCircleBeingPlaced) {
    pushButton(SDL_BUTTON_LEFT, true, 20, 30);
    pollSystem();
    editCollisionCircle(*layer);
    pushKey(SDL_SCANCODE_ESCAPE, true);
    pushButton(SDL_BUTTON_LEFT, false, 40, 30);
    pollSystem();
    editCollisionCircle(*layer);
    EXPECT_FALSE(collisionEditor.placingCircle);
    EXPECT_TRUE(layer->circles.empty());
}

// Pointer positions are taken relative to the origin (5, 5), so the click at (15, 25) starts at
// (10, 20). Motion moves only the loose end, and the second click adds the segment and ends
// drawing.
TEST_F(CollisionEditing, LineToolAddsASegmentBetweenTwoClicksRelativeToTheOrigin) {
    click(15, 25);
    pollSystem();
    editCollisionLine(*layer, 5, 5);
    ASSERT_TRUE(collisionEditor.drawingLine);

    pushMotion(45, 25);
    pollSystem();
    editCollisionLine(*layer, 5, 5);
    EXPECT_TRUE(layer->lines.empty());
    EXPECT_EQ(collisionEditor.drawingLine->x2, 40);

    click(45, 65);
    pollSystem();
    editCollisionLine(*layer, 5, 5);
    EXPECT_EQ(linesOf(*layer), (std::vector<LineValues>{{10, 20, 40, 60}}));
    EXPECT_FALSE(collisionEditor.drawingLine);
}

// While Space is held, each click adds a segment and starts the next at its end, (40, 60).
TEST_F(CollisionEditing, HoldingSpaceChainsSegmentsEndToEnd) {
    click(15, 25);
    pollSystem();
    editCollisionLine(*layer, 5, 5);
    pushKey(SDL_SCANCODE_SPACE, true);
    for (const auto& [x, y] : {std::pair{45, 25}, std::pair{45, 65}}) {
        click(x, y);
        pollSystem();
        editCollisionLine(*layer, 5, 5);
    }
    EXPECT_EQ(linesOf(*layer), (std::vector<LineValues>{{10, 20, 40, 20}, {40, 20, 40, 60}}));
    ASSERT_TRUE(collisionEditor.drawingLine);
    EXPECT_EQ(collisionEditor.drawingLine->x1, 40);
    EXPECT_EQ(collisionEditor.drawingLine->y1, 60);

    pushKey(SDL_SCANCODE_SPACE, false);
    pushKey(SDL_SCANCODE_ESCAPE, true);
    click(5, 5);  // a click in the frame of Escape adds nothing
    pollSystem();
    editCollisionLine(*layer, 5, 5);
    EXPECT_FALSE(collisionEditor.drawingLine);
    EXPECT_EQ(layer->lines.size(), 2u);
}

// The right press at (50, 7) from the origin removes the segment 7 away and keeps the circle whose
// centre is 43 away. The left click in that same frame starts no segment.
TEST_F(CollisionEditing, RightButtonErasesNearThePointerAndStartsNothing) {
    layer->AddLine(CollisionLine::Create(0, 0, 100, 0));
    layer->AddCircle(CollisionCircle::Create(50, 50, 5));
    pushButton(SDL_BUTTON_RIGHT, true, 55, 12);  // (50, 7) from the origin
    click(55, 12);
    pollSystem();
    editCollisionLine(*layer, 5, 5);
    EXPECT_TRUE(layer->lines.empty());
    EXPECT_EQ(layer->circles.size(), 1u);
    EXPECT_FALSE(collisionEditor.drawingLine);
}

}  // namespace
