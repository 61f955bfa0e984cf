/*
 * Draws the weapon sprites as hull designs and writes each one as a PNG named after its design.
 */
#include "weapon_art.h"

#include "hull_painter.h"

namespace {

// A dish that turns on its mount: the bowl opens toward +x round its feed horn.
HullDesign radarDish() {
    HullDesign d("radar", 28, 28, rgb(0, 0, 0));
    // Two joined curves outline the crescent of the bowl.
    d.plate(
        joined({curve({4, -11}, {-7, -9}, {-7, 9}, {4, 11}), curve({4, 11}, {-2, 6}, {-2, -6}, {4, -11})}),
        rgb(212, 216, 222), 0.6f);
    d.plate(ellipse(-3.5, 0, 2.6, 2.6), rgb(96, 100, 110), 0.8f);
    d.stroke({-1.5, 0}, {8, 0}, 1.4, rgb(150, 154, 162));
    d.lamp({8.5, 0}, 1.1, rgb(255, 80, 60));
    return d;
}

HullDesign flakRocket() {
    HullDesign d("flak_rocket", 28, 12, rgb(0, 0, 0));
    d.platePair({{-6, -1.2}, {-10, -4.5}, {-12, -4.5}, {-11, -1.2}}, rgb(150, 40, 34), 0.4f);
    d.plate(rectangle(-11, -1.7, 7, 1.7), rgb(214, 214, 206), 0.8f);
    d.plate(joined({curve({7, -1.7}, {10, -1.7}, {12, -0.8}, {13, 0}),
                    curve({13, 0}, {12, 0.8}, {10, 1.7}, {7, 1.7})}),
            rgb(196, 52, 40), 0.8f);
    d.stroke({2, -1.6}, {2, 1.6}, 0.6, rgb(90, 90, 90));
    return d;
}

}  // namespace

void drawWeaponArt(const std::string& folder) {
    // Each design becomes <folder>/<name>.png, so "radar" and "flak_rocket".
    for (const HullDesign& design : {radarDish(), flakRocket()}) {
        writePng(folder + "/" + design.name + ".png", paintHull(design));
    }
}
