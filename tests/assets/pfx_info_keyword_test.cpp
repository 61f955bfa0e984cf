/*
 * Tests the keyword layout of particle definitions. PfxInfo::Write puts each value under a "< … >"
 * label line with CRLF endings. PfxInfo::ReadKeyword scans any text for those labels, reads the
 * value lines after them and lists the result. The tests compare written bytes with hand-written
 * fixture files and trace how reals are cut to four decimals and printed. They also show the
 * reader's rules for blends, numbers in other bases, collections, images from a GraphicPile and
 * short input. Every read goes through the KeywordLayout fixture, whose listedNames shows which
 * definitions were listed.
 */
#include <gtest/gtest.h>

#include "support/asset_files.h"
#include "assets/graphic_pile.h"
#include "assets/pfx_info.h"
#include "expect_fatal.h"
#include "pfx_list.h"
#include "platform/byte_stream.h"
#include "platform/number_text.h"

namespace {

using KeywordLayout = PfxListTest;

const std::string fixtures = TALVORIC_FIXTURES;

// The definition that the hand-written spark.particle was made from.
PfxInfo spark() {
    PfxInfo info;
    info.name = "spark";
    info.displayType = 4;
    info.blend = 4;
    info.blendName = "LIGHTBLEND";
    info.graphicName = "spark_dot";
    info.initialColour = {255, 128, 0};
    info.finalColour = {0, -5, 300};
    info.initialScale = {0.5f, 1.25f};
    info.finalScale = {2.0f, 3.0f};
    info.initialAlpha = {1.0f, 0.75f};
    info.finalAlpha = {0.0f, 0.1f};
    info.lifetime = {textToFloat("0.35"), textToFloat("0.7")};
    info.speed = {25, 50};
    info.acceleration = {-10, 0};
    info.initialRotation = {1, 360};
    info.alignToVelocity = true;
    info.rotationSpeed = {-90, 90};
    info.spawnAngle = {-45, 45};
    info.spawnDeviation = {0, 10};
    info.spawnWait = {0.05f, 0.05f};
    info.burstCount = {5, 10};
    info.gravity = {0, 120};
    info.wind = {-3, 0};
    info.drag = textToFloat("0.35");
    info.burstChance = 1.0f;
    info.burstEffect = "white_smoke_puff";
    return info;
}

// The empty member is written as an empty line and read back as an empty member.
PfxInfo collection() {
    PfxInfo info;
    info.name = "boom";
    info.isCollection = true;
    info.members = {"firebomb", "", "shrapnel_explosion"};
    return info;
}

std::string written(const PfxInfo& info) {
    WriteBuffer out;
    info.Write(out);
    return out.bytes();
}

PfxInfoRef read(const std::string& bytes, const GraphicPile& pile = GraphicPile()) {
    ReadStream stream(bytes);
    return PfxInfo::ReadKeyword(stream, pile);
}

std::vector<std::string> linesOf(const std::string& bytes) {
    ReadStream stream(bytes);
    std::vector<std::string> lines;
    while (!stream.eof()) lines.push_back(stream.readLine());
    return lines;
}

// The value lines that follow the first line starting with the keyword.
std::vector<std::string> valuesAfter(const std::string& bytes, const std::string& keyword, size_t count) {
    const std::vector<std::string> lines = linesOf(bytes);
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].starts_with(keyword))
            return std::vector<std::string>(
                lines.begin() + static_cast<long>(i) + 1,
                lines.begin() + static_cast<long>(std::min(lines.size(), i + 1 + count)));
    return {};
}

TEST_F(KeywordLayout, WritesTheExactBytesOfAHandWrittenFile) {
    EXPECT_EQ(written(spark()), TempFolder::read(fixtures + "/spark.particle"));
    EXPECT_EQ(written(collection()), TempFolder::read(fixtures + "/boom.particle"));
}

// Every label and value has its own line: 71 lines with the align label and 70 without it. Without
// it, the rotation speed label is the 41st line.
TEST_F(KeywordLayout, WritesSeventyLinesAndTheAlignLineOnlyWhenSet) {
    PfxInfo info = spark();
    EXPECT_EQ(linesOf(written(info)).size(), 71u);
    info.alignToVelocity = false;
    const std::vector<std::string> lines = linesOf(written(info));
    EXPECT_EQ(lines.size(), 70u);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "< Align to Velocity>"), 0);
    EXPECT_EQ(lines[40], "< Min / Max Initial Rotation Speed >");
}

TEST_F(KeywordLayout, ACollectionIsThreeLinesAndOnePerMember) {
    PfxInfo info = collection();
    info.members.clear();
    EXPECT_EQ(written(info), "< Particle Name >\r\nboom\r\n< Collects PFX >\r\n");
}

struct RealForm {
    float value;
    const char* text;
};

TEST_F(KeywordLayout, RealsAreCutToFourDecimalsThenWrittenWithNineDigits) {
    const RealForm forms[] = {
        {1.0f, "1.00000000"},        {0.5f, "0.500000000"},         {25.0f, "25.0000000"},
        {0.05f, "0.0500000007"},     {0.35f, "0.349900007"},        {-0.35f, "-0.349900007"},
        {0.00009f, "0.00000000"},    {0.00019f, "9.99999975e-005"}, {1.0e6f, "1000000.00"},
        {3.0e9f, "3.00000000e+009"}, {-0.0f, "0.00000000"},          {-0.00009f, "0.00000000"},
    };
    for (const RealForm& form : forms) {
        PfxInfo info;
        info.drag = form.value;
        EXPECT_EQ(valuesAfter(written(info), "< Particle Drag >", 1), std::vector<std::string>{form.text})
            << form.value;
    }
}

// Reading cuts lifetime and drag the same way, so 0.35 comes back as 0.3499. The graphic named on
// a display type 4 definition is taken from the pile.
TEST_F(KeywordLayout, ReadsTheHandWrittenFileWithItsImage) {
    TempFolder folder;
    GraphicPile pile;
    pile.Add("spark_dot", writePng(folder, "spark_dot.png", 2, 2));
    ReadStream stream(TempFolder::read(fixtures + "/spark.particle"));
    const PfxInfoRef info = PfxInfo::ReadKeyword(stream, pile);

    PfxInfo expected = spark();
    expected.lifetime = {0.3499f, 0.6999f};
    expected.drag = 0.3499f;
    expected.image = pile.Get("spark_dot");
    EXPECT_TRUE(*info == expected);
    EXPECT_EQ(listedNames(), std::vector<std::string>{"spark"});
}

// Display type 3 keeps the reader from asking the empty default pile for the graphic, which for
// type 4 is fatal. The values 0.25, 0.5 and 0.3 survive the four-decimal cut unchanged.
TEST_F(KeywordLayout, ARoundTripKeepsEveryValueThatHasFourDecimals) {
    PfxInfo original = spark();
    original.lifetime = {0.25f, 0.5f};
    original.drag = 0.3f;
    original.displayType = 3;
    for (const PfxInfo& info : {original, collection()}) {
        const PfxInfoRef back = read(written(info));
        EXPECT_TRUE(*back == info) << info.name;
    }
}

TEST_F(KeywordLayout, RealsLoseAtMostOneTenThousandthPerRound) {
    PfxInfo info;
    info.lifetime = {textToFloat("0.35"), textToFloat("0.7")};
    const std::string first = written(info);
    EXPECT_EQ(valuesAfter(first, "< Min / Max Lifetime >", 2),
              (std::vector<std::string>{"0.349900007", "0.699899971"}));
    const std::string second = written(*read(first));
    EXPECT_EQ(valuesAfter(second, "< Min / Max Lifetime >", 2),
              (std::vector<std::string>{"0.349900007", "0.699800014"}));
}

// A read without any blending label keeps blend 0, but the default's written form comes back as 3,
// ALPHABLEND. That is the result for any name not exactly LIGHTBLEND or SHADEBLEND, so lower case
// or a trailing space also gives it.
TEST_F(KeywordLayout, TheBlendComesBackFromItsName) {
    PfxInfo info;
    EXPECT_EQ(info.blend, 0);
    const PfxInfoRef back = read(written(info));
    EXPECT_EQ(back->blend, 3);
    EXPECT_EQ(back->blendName, "ALPHABLEND");

    struct BlendCase {
        const char* line;
        int blend;
        const char* name;
    };
    for (const BlendCase& c :
         {BlendCase{"LIGHTBLEND", 4, "LIGHTBLEND"}, BlendCase{"SHADEBLEND", 5, "SHADEBLEND"},
          BlendCase{"ALPHABLEND", 3, "ALPHABLEND"}, BlendCase{"lightblend", 3, "ALPHABLEND"},
          BlendCase{"LIGHTBLEND ", 3, "ALPHABLEND"}}) {
        const PfxInfoRef blended = read(std::string("< Blending >\n") + c.line + "\n");
        EXPECT_EQ(blended->blend, c.blend) << c.line;
        EXPECT_EQ(blended->blendName, c.name) << c.line;
    }
    EXPECT_EQ(read("< Particle Name >\nno blending line\n")->blend, 0);
}

// A label counts wherever it sits in a line, other text is skipped, and numbers come from their
// leading part. So $1F is hex 31, %101 is binary 5 and "  -7x" gives −7. Integer fields cut 0.9 to
// 0 and read −90.0000000 as −90.
TEST_F(KeywordLayout, KeywordsMatchAnywhereInALineAndOtherLinesAreIgnored) {
    const PfxInfoRef info = read(
        "a comment the reader skips\r\n"
        "   < Particle Name > (the name follows)\r\n"
        "smoke\r\n"
        "< particle drag >\r\n"
        "9\r\n"
        "< Min / Max Initial Speed >\n"
        "$1F\n"
        "%101\n"
        "< X, Y Gravity >\n"
        "  -7x\n"
        "25.0000000\n"
        "< Min / Max Burst Spawn Count >\n"
        "0.9\n"
        "-90.0000000\n"
        "< Particle Drag >\n"
        "  0.25 per second\n");
    EXPECT_EQ(info->name, "smoke");
    EXPECT_EQ(info->speed, (IntRange{31, 5}));
    EXPECT_EQ(info->gravity, (IntVector{-7, 25}));
    EXPECT_EQ(info->burstCount, (IntRange{0, -90}));
    EXPECT_FLOAT_EQ(info->drag, 0.25f);
}

// The line after a label is always its value, so the name becomes "< Display Type >" and the
// following "3" goes unread, leaving type 0. The align label takes no value line and matches only
// with no space before its closing >.
TEST_F(KeywordLayout, ValueLinesAreNeverTakenForKeywords) {
    const PfxInfoRef info =
        read("< Particle Name >\n< Display Type >\n3\n< Align to Velocity>\n< Particle Drag >\n0.5\n");
    EXPECT_EQ(info->name, "< Display Type >");
    EXPECT_EQ(info->displayType, 0);
    EXPECT_TRUE(info->alignToVelocity);
    EXPECT_FLOAT_EQ(info->drag, 0.5f);
    EXPECT_FALSE(read("< Align to Velocity >\n")->alignToVelocity);
}

// The image is looked up only while the type already read is 4. A graphic name before the type, or
// under type 2, leaves the image null even though the pile lacks that name.
TEST_F(KeywordLayout, OnlyADisplayTypeFourReadEarlierLoadsTheImage) {
    TempFolder folder;
    GraphicPile pile;
    pile.Add("dot", writePng(folder, "dot.png", 2, 2));

    const PfxInfoRef late = read("< Graphic Name >\nmissing_from_pile\n< Display Type >\n4\n", pile);
    EXPECT_EQ(late->graphicName, "missing_from_pile");
    EXPECT_EQ(late->image, nullptr);

    const PfxInfoRef square = read("< Display Type >\n2\n< Graphic Name >\nmissing_from_pile\n", pile);
    EXPECT_EQ(square->image, nullptr);

    const PfxInfoRef graphic = read("< Display Type >\n4\n< Graphic Name >\ndot\n", pile);
    EXPECT_EQ(graphic->image, pile.Get("dot"));
}

// The definition is listed before the image lookup, so it stays listed after the pile's fatal
// error.
TEST_F(KeywordLayout, AMissingGraphicIsThePilesFatalErrorAfterTheDefinitionWasListed) {
    const GraphicPile pile;
    expectFatal(
        [&] { read("< Particle Name >\nflare\n< Display Type >\n4\n< Graphic Name >\nflare_dot\n", pile); },
        "Asked for a graphic (by name) from a GraphicPile that doesnt exist!");
    EXPECT_EQ(listedNames(), std::vector<std::string>{"flare"});
}

// Everything after the collection label becomes a member, empty lines and labels included, while
// values read before the label are kept. A last line without a line ending still counts.
TEST_F(KeywordLayout, CollectsPfxTakesEveryRemainingLine) {
    const PfxInfoRef info = read(
        "< Particle Name >\nboom\n< Display Type >\n3\n"
        "  < Collects PFX > (one effect per line)\nfirebomb\n\n< Display Type >\n9\nlast");
    EXPECT_TRUE(info->isCollection);
    EXPECT_EQ(info->displayType, 3);
    EXPECT_EQ(info->members, (std::vector<std::string>{"firebomb", "", "< Display Type >", "9", "last"}));
    EXPECT_TRUE(read("< Collects PFX >\n")->members.empty());
}

// Each read lists a definition, even an empty one. Fields whose label or value lines are absent
// keep their defaults, and a lifetime with one value line sets only its minimum.
TEST_F(KeywordLayout, AShortOrEmptyFileStillGivesADefinition) {
    const PfxInfoRef empty = read("");
    EXPECT_TRUE(*empty == PfxInfo());
    const PfxInfoRef cut = read("< Min / Max Final Alpha >\n0.5\n0.25\n< Min / Max Lifetime >\r\n");
    EXPECT_EQ(cut->finalAlpha, (RealRange{0.5f, 0.25f}));
    EXPECT_EQ(cut->lifetime, (RealRange{0.0f, 0.0f}));
    EXPECT_EQ(read("< Min / Max Lifetime >\n1.5")->lifetime, (RealRange{1.5f, 0.0f}));
    EXPECT_EQ(listedNames().size(), 3u);
}

}  // namespace
