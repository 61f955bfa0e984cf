// The broad phase must never leave out a ship that a projectile or blast could touch,
// and must hand out the ships in the world's list order.

#include "game/world/ship_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <memory>
#include <vector>

#include "game/world/ship.h"
#include "game/world/ship_info.h"
#include "test_ships.h"

namespace {

// Builds ships from a cutter type resized on each call and keeps them alive in made_. ships holds
// the raw pointers in the order the grid must hand them back.
class ShipGridTest : public testing::Test {
protected:
    // A ship of radius 20 at (x, y), appended to the list.
    Ship* place(float x, float y, int radius = 20) {
        auto type = cutterType();
        type->radius = radius;
        auto ship = Ship::Create(0, 0, type, nullptr);
        ship->x = x;
        ship->y = y;
        made_.push_back(ship);
        ships.push_back(ship.get());
        return ship.get();
    }
    // Rebuilds the grid from the list before every query, so each query sees the ships where they
    // are now, as the last test relies on.
    std::vector<Ship*> near(const ReachBox& box) {
        grid.rebuild(ships);
        return grid.near(box);
    }

    std::list<Ship*> ships;
    ShipGrid grid;

private:
    std::vector<std::shared_ptr<Ship>> made_;
};

TEST_F(ShipGridTest, HandsOutTheShipsABoxCanReachInListOrder) {
    Ship* east = place(900, 0);
    Ship* far = place(5000, 5000);
    Ship* west = place(-900, 0);
    Ship* centre = place(0, 0);
    // The flat box from x -1000 to 1000 reaches east, west and centre. They come back in the order
    // they were placed, not by position, and far is left out.
    EXPECT_EQ(near({-1000, -10, 1000, 10}), (std::vector<Ship*>{east, west, centre}));
    EXPECT_EQ(near(ReachBox::around(5000, 5000, 1)), (std::vector<Ship*>{far}));
    EXPECT_EQ(near(ReachBox::around(2500, 2500, 100)), std::vector<Ship*>{});
}

TEST_F(ShipGridTest, AShipAcrossManyCellsComesOnce) {
    // Radius 300 spreads this ship over many cells, yet it must be handed out only once.
    Ship* big = place(128, 128, 300);
    EXPECT_EQ(near({-200, -200, 500, 500}), (std::vector<Ship*>{big}));
}

TEST_F(ShipGridTest, ABoxTouchingTheBoundingSquareReachesTheShip) {
    Ship* ship = place(100.5f, -40, 20);
    // The ship's bounding square runs from x 80.5 to 120.5 and y -60 to -20. The first box touches
    // its right edge and the second is a single point on its y -60 edge.
    EXPECT_EQ(near({120.5, -40, 200, -40}), (std::vector<Ship*>{ship}));
    EXPECT_EQ(near({100.5, -60, 100.5, -60}), (std::vector<Ship*>{ship}));
    EXPECT_EQ(near({400, -40, 500, -40}), std::vector<Ship*>{});
}

TEST_F(ShipGridTest, ShipsThatCannotBeFiledMeetEveryQuery) {
    Ship* lost = place(NAN, 0);
    Ship* here = place(0, 0);
    Ship* huge = place(0, 0, 100000);
    Ship* typeless = place(7000, 7000);
    typeless->type.reset();
    // A NaN position, a radius of 100000 and a missing type each keep a ship out of the cells.
    // Such ships are returned for every query, still in list order among the filed ones.
    EXPECT_EQ(near(ReachBox::around(0, 0, 5)), (std::vector<Ship*>{lost, here, huge, typeless}));
    EXPECT_EQ(near(ReachBox::around(-9000, 9000, 5)), (std::vector<Ship*>{lost, huge, typeless}));
}

TEST_F(ShipGridTest, AnEmptyBoxReachesNoneAndAnUnboundedOneAll) {
    Ship* a = place(0, 0);
    Ship* b = place(1e6f, -1e6f);
    EXPECT_EQ(near(ReachBox::nowhere()), std::vector<Ship*>{});
    EXPECT_EQ(near(ReachBox{}), (std::vector<Ship*>{a, b}));
    // A box with a NaN coordinate reaches every ship, like the unbounded default, rather than
    // none.
    EXPECT_EQ(near({NAN, 0, 10, 10}), (std::vector<Ship*>{a, b}));
    EXPECT_EQ(near({-1e7, -1e7, 1e7, 1e7}), (std::vector<Ship*>{a, b}));
}

TEST_F(ShipGridTest, ARebuildFollowsTheShipsWhereTheyAreNow) {
    Ship* ship = place(0, 0);
    EXPECT_EQ(near(ReachBox::around(0, 0, 1)), (std::vector<Ship*>{ship}));
    ship->x = 3000;
    EXPECT_EQ(near(ReachBox::around(0, 0, 1)), std::vector<Ship*>{});
    EXPECT_EQ(near(ReachBox::around(3000, 0, 1)), (std::vector<Ship*>{ship}));
}

}  // namespace
