/*
 * Defines the thirteen hull designs of three factions as sequences of calls on a HullDesign:
 * filled outlines, strokes, lamps and nozzles, all in one frame where the bow lies toward positive
 * x and y = 0 is the centre line. Each faction's palette sits in its own namespace, which its
 * builder functions pull in with a using directive. Most hull shapes are half outlines given from
 * bow to stern and closed by symmetric; shipDesigns collects the builders' results in a fixed
 * order.
 */
#include "ship_designs.h"

#include "prng.h"

namespace {

// Human ships: pale grey plating with blue markings and blue-white engines.
namespace human {
// Human palette; every human builder passes flame to HullDesign and gives no fifth argument.
const Colour steel = rgb(198, 204, 214);
const Colour steelDark = rgb(132, 140, 156);
const Colour gunmetal = rgb(84, 90, 104);
const Colour marking = rgb(46, 98, 200);
const Colour glass = rgb(44, 78, 132);
const Colour flame = rgb(110, 170, 255);
}  // namespace human

// Tel-Rith ships: violet shells grown in curves, teal ridges, green light.
namespace rith {
// Every Tel-Rith builder passes both flame and edge to HullDesign.
const Colour shell = rgb(120, 78, 166);
const Colour shellDark = rgb(66, 42, 98);
const Colour ridge = rgb(52, 182, 166);
const Colour ridgeDark = rgb(34, 108, 110);
const Colour light = rgb(150, 255, 170);
const Colour flame = rgb(100, 255, 170);
const Colour edge = rgb(22, 10, 32);
}  // namespace rith

// Pirate ships: rusted plating, patched and uneven, red paint and hazard stripes.
namespace pirate {
// Every pirate builder also passes its own flame and edge to HullDesign.
const Colour rust = rgb(140, 98, 64);
const Colour rustDark = rgb(88, 64, 46);
const Colour patch = rgb(126, 124, 114);
const Colour gunmetal = rgb(78, 76, 74);
const Colour paint = rgb(176, 46, 34);
const Colour hazard = rgb(224, 184, 44);
const Colour glass = rgb(70, 104, 80);
const Colour flame = rgb(255, 112, 24);
const Colour edge = rgb(24, 16, 10);
}  // namespace pirate

// Colours shared by the factions: red and green for the lamp pairs at negative and positive y on
// the human hulls, and black for firebrand's bands.
const Colour red = rgb(255, 60, 50);
const Colour green = rgb(70, 255, 90);
const Colour black = rgb(26, 24, 22);

HullDesign falcon() {
    using namespace human;
    HullDesign d("falcon", 84, 64, flame);
    d.platePair({{6, -3}, {-6, -19}, {-12, -20}, {-13, -4}}, steelDark, 0.35f);
    d.platePair({{-1, -10}, {-6, -17}, {-8.5, -17.5}, {-4.5, -10}}, marking, 0.35f);
    d.platePair({{-6, -3}, {-19, -3}, {-20, -8}, {-8, -8}}, gunmetal, 0.6f);
    // The half runs from the bow point {24,0} aft to {-17,0}. symmetric mirrors its four off-axis
    // points, so the hull becomes a ten-point outline crossing the axis only at those two ends.
    d.plate(symmetric({{24, 0}, {18, -2.6}, {8, -4.5}, {-8, -4.5}, {-17, -3.5}, {-17, 0}}), steel, 0.8f);
    // Starts with the same two points as the main hull's half and cuts it off at x = 16, so the
    // marking follows the hull's nose edge.
    d.plate(symmetric({{24, 0}, {18, -2.6}, {16, -3}, {16, 0}}), marking, 0.8f);
    d.plate(ellipse(7, 0, 6, 2.4), glass, 1.0f);
    d.stroke({-5, -4}, {-5, 4}, 0.6, gunmetal);
    // The red lamp sits at y = -19.5 and the green at +19.5; the human designs keep red on the
    // negative side.
    d.lamp({-10, -19.5}, 0.9, red);
    d.lamp({-10, 19.5}, 0.9, green);
    d.nozzlePair({-20, -5.5}, 3.0);
    return d;
}

HullDesign lancer() {
    using namespace human;
    HullDesign d("lancer", 100, 80, flame);
    // This single plate spans both wings through symmetric, while the marking and gunmetal pieces
    // below are each given once for one side and passed to platePair.
    d.plate(symmetric({{14, -4}, {-16, -26}, {-22, -26}, {-20, -6}}), steelDark, 0.35f);
    d.platePair({{-4, -14}, {-12, -22}, {-15, -22}, {-7, -14}}, marking, 0.35f);
    d.platePair({{-8, -25}, {-24, -25}, {-24, -28}, {-10, -28}}, gunmetal, 0.5f);
    d.platePair({{20, -4}, {12, -11}, {9, -11}, {11, -4}}, steelDark, 0.4f);
    d.platePair({{-6, -5}, {-24, -5}, {-26, -11}, {-8, -11}}, gunmetal, 0.65f);
    d.plate(symmetric({{30, 0}, {22, -3.5}, {10, -6}, {-18, -6}, {-22, -3}, {-22, 0}}), steel, 0.85f);
    d.plate(ellipse(14, 0, 7, 3), glass, 1.0f);
    // Both cross strokes run from y = -5.5 to 5.5, just inside the hull's half width of 6.
    d.stroke({-2, -5.5}, {-2, 5.5}, 0.6, gunmetal);
    d.stroke({-12, -5.5}, {-12, 5.5}, 0.6, gunmetal);
    d.lamp({-20, -27}, 1.0, red);
    d.lamp({-20, 27}, 1.0, green);
    d.nozzlePair({-26, -8}, 4.0);
    return d;
}

HullDesign sentinel() {
    using namespace human;
    HullDesign d("sentinel", 104, 64, flame);
    d.platePair({{0, -4}, {-14, -20}, {-20, -20}, {-16, -4}}, steelDark, 0.35f);
    d.platePair({{-6, -9}, {-13, -17}, {-15.5, -17}, {-9, -9}}, marking, 0.35f);
    d.platePair({{-16, -3}, {-24, -10}, {-27, -10}, {-24, -3}}, steelDark, 0.4f);
    // These two rectangles lie on the axis and reach forward to x = 40, past the hull's bow point
    // at x = 18.
    d.plate(rectangle(12, -1.4, 40, 1.4), gunmetal, 0.7f);
    d.plate(rectangle(34, -2.4, 38, 2.4), gunmetal, 0.7f);
    d.plate(symmetric({{18, 0}, {12, -3}, {0, -5}, {-20, -5}, {-24, -3}, {-24, 0}}), steel, 0.85f);
    d.plate(rectangle(-18, -1, 0, 1), marking, 0.85f);
    d.plate(ellipse(6, 0, 5, 2.3), glass, 1.0f);
    d.lamp({-18, -19.5}, 0.9, red);
    d.lamp({-18, 19.5}, 0.9, green);
    d.nozzlePair({-24, -2.5}, 2.8);
    return d;
}

HullDesign warden() {
    using namespace human;
    HullDesign d("warden", 200, 96, flame);
    d.platePair({{-40, -21}, {-72, -21}, {-75, -31}, {-44, -31}}, gunmetal, 0.55f);
    // The outer dark layer reaches x = 80; the lighter layer after it keeps inside it, with a bow
    // at 66 and a half width of at most 17 against 24.
    d.plate(symmetric({{80, 0}, {70, -12}, {40, -22}, {-50, -24}, {-66, -20}, {-70, -12}, {-70, 0}}),
            steelDark, 0.5f);
    d.plate(symmetric({{66, 0}, {58, -9}, {34, -16}, {-44, -17}, {-58, -12}, {-60, 0}}), steel, 0.7f);
    d.strokePair({52, -12}, {-40, -18}, 1.6, marking);
    d.plate(symmetric({{-18, 0}, {-22, -9}, {-44, -10}, {-48, -6}, {-48, 0}}), steel, 0.95f);
    d.stroke({-22.5, -6}, {-22.5, 6}, 1.6, glass);
    d.plate(ellipse(18, 0, 10, 10), gunmetal, 0.9f);
    d.plate(ellipse(18, 0, 5, 5), steelDark, 1.0f);
    d.plate(ellipse(62, 0, 7, 7), gunmetal, 0.8f);
    // Two cross strokes at x = -4 and x = 38, each from y = -13 to 13.
    for (int x : {-4, 38}) d.stroke({double(x), -13}, {double(x), 13}, 0.8, gunmetal);
    d.lamp({-60, -22}, 1.3, red);
    d.lamp({-60, 22}, 1.3, green);
    // This lamp sits on the axis at x = 76, just behind the outer bow point at x = 80.
    d.lamp({76, 0}, 1.2, rgb(255, 255, 220));
    d.nozzlePair({-75, -26}, 4.5);
    d.nozzlePair({-70, -7}, 5.0);
    return d;
}

HullDesign freighter() {
    using namespace human;
    HullDesign d("freighter", 248, 96, flame);
    // Two colours used only by this hull, kept local rather than in the human palette.
    const Colour hull = rgb(104, 114, 132);
    const Colour deck = rgb(152, 158, 168);
    d.plate(symmetric({{96, 0}, {90, -14}, {76, -26}, {-80, -28}, {-88, -22}, {-88, 0}}), hull, 0.45f);
    d.plate(symmetric({{90, 0}, {84, -12}, {72, -22}, {-76, -23}, {-82, -18}, {-82, 0}}), deck, 0.55f);
    // Rows of containers in a fixed but uneven mix of colours.
    const Colour cargo[] = {rgb(204, 112, 42),  rgb(40, 142, 142), rgb(172, 52, 46),
                            rgb(214, 212, 200), rgb(212, 172, 52), rgb(52, 92, 172)};
    // With a fixed seed the container colours come out the same on every run, but only while the
    // draws happen in the same order.
    Prng random(0xF4E16);
    for (int column = 0; column < 6; ++column) {
        // Columns step aft by 22 from 62, so fronts are 62, 40, 18, -4, -26 and -48. Each
        // container is 20 long, which leaves a gap of 2 between columns.
        const double front = 62 - column * 22;
        for (int row = 0; row < 3; ++row) {
            // Rows start at -21.5, -7 and 7.5 and are each 13.5 tall, so the last row ends at 21.
            // That stays inside the deck outline's half width of 23.
            const double top = -21.5 + row * 14.5;
            // The skip comes before random.below, so this cell consumes no draw. Moving the skip
            // after the draw would shift every later container's colour. Eighteen cells less this
            // one leaves seventeen containers.
            if (column == 3 && row == 1) continue;  // the radar mast stands here
            d.plate(rectangle(front - 20, top, front, top + 13.5), cargo[random.below(6)], 0.8f);
            // A divider across each container at its midpoint, 10 behind its front, inset 0.5 from
            // its top and bottom edges.
            d.stroke({front - 10, top + 0.5}, {front - 10, top + 13}, 0.5, scaled(hull, 0.7f));
        }
    }
    d.plate(ellipse(0, 0, 7, 7), gunmetal, 0.95f);
    d.plate(symmetric({{-62, 0}, {-64, -20}, {-78, -20}, {-80, -14}, {-80, 0}}), rgb(222, 224, 230), 1.0f);
    d.stroke({-64.5, -16}, {-64.5, 16}, 1.8, glass);
    d.lamp({90, 0}, 1.4, rgb(255, 255, 220));
    d.lamp({-74, -24}, 1.3, red);
    d.lamp({-74, 24}, 1.3, green);
    d.nozzlePair({-88, -12}, 5.5);
    // A third nozzle on the centre line, between the mirrored pair at y = ±12.
    d.nozzle({-88, 0}, 5.5);
    return d;
}

HullDesign needle() {
    using namespace rith;
    HullDesign d("rith_needle", 80, 64, flame, edge);
    // The first curve ends at {-17,-20} and the second starts there, so that point appears twice.
    // The second curve ends at {-7,-3}, near the first's start at {7,-3}.
    d.platePair(joined({curve({7, -3}, {4, -12}, {-6, -18}, {-17, -20}),
                        curve({-17, -20}, {-11, -14}, {-8, -8}, {-7, -3})}),
                shell, 0.45f);
    d.platePair(joined({curve({5, -5}, {2, -12}, {-6, -16.5}, {-15, -18.8}),
                        curve({-15, -18.8}, {-6, -17.5}, {1, -13}, {5, -5})}),
                ridge, 0.45f);
    // The body crosses the axis within its own points: the first curve ends at {-18,-2} and the
    // second starts at {-18,2}. It is therefore given whole rather than as a half for symmetric.
    d.plate(
        joined({curve({22, 0}, {16, -4}, {-8, -5}, {-18, -2}), curve({-18, 2}, {-8, 5}, {16, 4}, {22, 0})}),
        shellDark, 0.8f);
    d.plate(ellipse(2, 0, 12, 1.8), ridge, 0.95f);
    d.lamp({13, 0}, 1.4, light);
    d.lamp({-16, -19.6}, 0.8, light);
    d.lamp({-16, 19.6}, 0.8, light);
    d.nozzle({-18, 0}, 3.5);
    return d;
}

HullDesign mantis() {
    using namespace rith;
    HullDesign d("rith_mantis", 112, 96, flame, edge);
    d.platePair(joined({curve({0, -6}, {-6, -28}, {-26, -34}, {-31, -21}),
                        curve({-31, -21}, {-24, -14}, {-12, -8}, {-6, -5})}),
                ridgeDark, 0.3f);
    d.platePair(joined({curve({-4, -10}, {-9, -24}, {-22, -28}, {-26, -21}),
                        curve({-26, -21}, {-20, -17}, {-12, -12}, {-4, -10})}),
                ridge, 0.3f);
    d.platePair(joined({curve({8, -6}, {14, -18}, {24, -23}, {33, -16}),
                        curve({33, -16}, {26, -18}, {18, -16}, {12, -7})}),
                shell, 0.55f);
    d.plate(ellipse(-14, 0, 16, 8.5), shellDark, 0.65f);
    // Four cross strokes 6 apart, from x = -7 to -25. They fall within the dark body ellipse,
    // which spans x = -30 to 2 and y = ±8.5; each stroke runs y = ±7.
    for (int x : {-7, -13, -19, -25}) d.stroke({double(x), -7}, {double(x), 7}, 0.7, scaled(shellDark, 0.6f));
    d.plate(ellipse(6, 0, 10, 7), shell, 0.8f);
    d.plate(ellipse(20, 0, 6, 5), shell, 0.9f);
    d.lamp({22, -2.8}, 1.2, light);
    d.lamp({22, 2.8}, 1.2, light);
    d.lamp({32, -16}, 0.8, light);
    d.lamp({32, 16}, 0.8, light);
    d.nozzlePair({-30, -4}, 3.5);
    return d;
}

HullDesign seer() {
    using namespace rith;
    HullDesign d("rith_seer", 180, 144, flame, edge);
    d.platePair(joined({curve({-20, -36}, {-30, -54}, {-48, -56}, {-54, -44}),
                        curve({-54, -44}, {-40, -40}, {-30, -36}, {-26, -30})}),
                ridgeDark, 0.35f);
    d.plate(rectangle(-61, -4, -30, 4), shellDark, 0.55f);
    d.plate(ellipse(-55, 0, 7, 7), shellDark, 0.7f);
    d.platePair(joined({curve({28, -26}, {46, -26}, {58, -15}, {57, -4}),
                        curve({57, -4}, {50, -11}, {40, -15}, {32, -17})}),
                shell, 0.5f);
    // The two large shells use 64 steps instead of the default 40.
    d.plate(ellipse(0, 0, 44, 40, 64), shellDark, 0.45f);
    d.plate(ellipse(0, 0, 34, 30, 64), shell, 0.65f);
    for (int i = 0; i < 8; ++i) {
        // Eight points at 45 degree steps, which ring[i] indexes one per pass. The first is (40,0)
        // and the third (0,36), between the outer shell (44 by 40) and the inner one (34 by 30).
        const Outline ring = ellipse(0, 0, 40, 36, 8);
        d.lamp(ring[i], 1.2, light);
    }
    d.plate(ellipse(8, 0, 15, 12), ridge, 0.9f);
    d.plate(ellipse(10, 0, 7, 7), rgb(20, 60, 50), 1.0f);
    d.lamp({11, 0}, 4.0, light);
    d.nozzlePair({-44, -22}, 5.0);
    return d;
}

HullDesign leviathan() {
    using namespace rith;
    HullDesign d("rith_leviathan", 184, 176, flame, edge);
    // The joined curves repeat their junctions {20,-24} and {-40,-76}. The final piece steps to
    // {-82,-4} and ends on the axis at {-82,0}, so symmetric closes the outline without doubling
    // either axis end.
    d.plate(symmetric(joined({curve({60, 0}, {56, -14}, {40, -20}, {20, -24}),
                              curve({20, -24}, {0, -60}, {-30, -80}, {-40, -76}),
                              curve({-40, -76}, {-36, -50}, {-44, -30}, {-60, -12}),
                              Outline{{-82, -4}, {-82, 0}}})),
            shellDark, 0.4f);
    d.platePair(joined({curve({10, -28}, {-4, -52}, {-24, -66}, {-34, -66}),
                        curve({-34, -66}, {-30, -50}, {-26, -38}, {-14, -26})}),
                ridgeDark, 0.4f);
    d.plate(symmetric(joined({curve({46, 0}, {38, -14}, {0, -19}, {-50, -7}), Outline{{-50, 0}}})), shell,
            0.7f);
    d.plate(symmetric(joined({curve({34, 0}, {26, -7}, {-10, -8}, {-40, -3}), Outline{{-40, 0}}})), ridge,
            0.85f);
    for (int i = 0; i < 5; ++i) {
        // t takes the values 0, 0.25, 0.5, 0.75 and 1. The five lamp pairs therefore run from
        // (-4,∓40) to (-34,∓66) in steps of 7.5 aft and 6.5 outward.
        const double t = i / 4.0;
        d.lamp({-4 - 30 * t, -40 - 26 * t}, 1.1, light);
        d.lamp({-4 - 30 * t, 40 + 26 * t}, 1.1, light);
    }
    d.lamp({46, -8}, 1.8, light);
    d.lamp({46, 8}, 1.8, light);
    d.nozzlePair({-58, -13}, 5.0);
    d.nozzle({-82, 0}, 4.0);
    return d;
}

HullDesign cutlass() {
    using namespace pirate;
    HullDesign d("cutlass", 84, 72, flame, edge);
    // Pirate pieces go through plate one at a time, not platePair, so each side gets its own
    // shape. This wing reaches y = -22, while the patch at positive y reaches only 17.
    d.plate({{6, -4}, {-6, -22}, {-13, -22}, {-12, -4}}, rustDark, 0.35f);
    d.plate({{-2, -12}, {-7, -19}, {-9.5, -19}, {-4.5, -12}}, paint, 0.35f);
    d.plate({{4, 4}, {-4, 16}, {-12, 17}, {-12, 4}}, patch, 0.35f);
    d.plate(rectangle(-6, 11, 12, 13.5), gunmetal, 0.55f);
    d.plate(symmetric({{26, 0}, {18, -3}, {4, -5}, {-16, -5}, {-20, -3}, {-20, 0}}), rust, 0.8f);
    d.plate(symmetric({{26, 0}, {18, -3}, {14, -4}, {14, 0}}), paint, 0.8f);
    d.plate(rectangle(-11, -4.2, -3, 1), patch, 0.82f);
    d.plate(ellipse(7, 0, 5, 2.4), glass, 1.0f);
    d.stroke({-16, 2}, {-4, 2.6}, 0.5, scaled(rust, 0.6f));
    d.nozzlePair({-20, -2.5}, 2.8);
    return d;
}

HullDesign corsair() {
    using namespace pirate;
    HullDesign d("corsair", 112, 96, flame, edge);
    d.platePair({{10, -5}, {-6, -25}, {-16, -25}, {-18, -5}}, rustDark, 0.35f);
    d.platePair(rectangle(-14, -31, 13, -22), patch, 0.6f);
    d.platePair(rectangle(9, -30, 14, -23), paint, 0.6f);
    d.platePair({{-12, -7}, {-28, -7}, {-30, -12.5}, {-14, -12.5}}, gunmetal, 0.65f);
    d.plate(symmetric({{32, 0}, {24, -4}, {8, -7}, {-22, -7}, {-28, -4}, {-28, 0}}), rust, 0.85f);
    // Three slanted stripes, the i-th from (18 + 4i, -4.5) to (21 + 4i, 4.5). That gives x spans
    // 18 to 21, 22 to 25 and 26 to 29.
    for (int i = 0; i < 3; ++i) d.stroke({18.0 + i * 4, -4.5}, {21.0 + i * 4, 4.5}, 1.4, hazard);
    d.plate(ellipse(10, 0, 6, 3), glass, 1.0f);
    d.plate(rectangle(-20, -5, -10, 2), patch, 0.87f);
    d.strokePair({22, -6}, {34, -6}, 1.4, gunmetal);
    d.nozzlePair({-30, -9.5}, 3.8);
    return d;
}

HullDesign firebrand() {
    using namespace pirate;
    HullDesign d("firebrand", 72, 56, flame, edge);
    d.platePair({{-4, -3}, {-14, -13}, {-17, -13}, {-15, -3}}, rustDark, 0.35f);
    d.plate(symmetric({{4, 0}, {4, -4.5}, {-16, -4}, {-17, 0}}), rust, 0.75f);
    d.plate(ellipse(10, 0, 10, 6), hazard, 0.95f);
    // The two black bands at x 4.5 to 6.5 and 9.5 to 11.5 cross the hazard ellipse, which spans x
    // 0 to 20.
    d.plate(rectangle(4.5, -5.2, 6.5, 5.2), black, 0.95f);
    d.plate(rectangle(9.5, -5.9, 11.5, 5.9), black, 0.95f);
    d.plate(ellipse(17, 0, 3.5, 3), paint, 1.0f);
    d.nozzle({-17, 0}, 3.5);
    return d;
}

HullDesign marauder() {
    using namespace pirate;
    HullDesign d("marauder", 176, 128, flame, edge);
    d.plate(symmetric({{50, 0}, {44, -12}, {30, -24}, {-40, -26}, {-46, -20}, {-46, 0}}), rustDark, 0.45f);
    // Off-axis rectangles of different sizes on each side: this one covers y -20 to -4, and the
    // patch below covers y 3 to 21.
    d.plate(rectangle(-34, -20, 6, -4), rust, 0.65f);
    d.plate(rectangle(-38, 3, 0, 21), patch, 0.65f);
    d.plate(symmetric({{42, 0}, {36, -10}, {24, -18}, {12, -18}, {12, 0}}), rust, 0.65f);
    d.platePair(rectangle(-30, -23, -10, -16.5), gunmetal, 0.75f);
    d.plate(rectangle(-26, -3, 22, 3), paint, 0.7f);
    d.stroke({4, -3}, {28, -3}, 2.6, gunmetal);
    d.stroke({4, 3}, {28, 3}, 2.6, gunmetal);
    d.plate(ellipse(4, 0, 11, 11), gunmetal, 0.9f);
    d.plate(ellipse(4, 0, 5, 5), patch, 1.0f);
    d.lamp({44, -4}, 1.1, rgb(255, 220, 120));
    d.nozzlePair({-46, -12}, 5.0);
    return d;
}

}  // namespace

std::vector<HullDesign> shipDesigns() {
    // Human designs come first (five), then Tel-Rith (four), then pirate (four). Every call builds
    // each design afresh, and freighter reseeds its own Prng, so repeated calls give identical
    // results.
    return {falcon(), lancer(),    sentinel(), warden(),  freighter(), needle(),  mantis(),
            seer(),   leviathan(), cutlass(),  corsair(), firebrand(), marauder()};
}
