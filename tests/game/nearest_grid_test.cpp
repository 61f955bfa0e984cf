// The grid must answer every nearest-ship question exactly as the walk through the
// whole list does: the same ship, the same distance, the first of equally near ships,
// the same saturated distances far out. Each layout below is asked from many points and
// held to the walk.

#include "game/world/nearest_grid.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "game/world/ship.h"
#include "game/world/ship_choice.h"
#include "test_ships.h"

namespace {

using Random = std::mt19937;

int32_t between(Random& random, int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
}

struct Layout {
    std::string name;
    // Where the spots stand, and where the questions are asked from.
    std::function<ShipSpot(Random&)> spot;
    std::function<ShipSpot(Random&)> question;
    int spots;
};

// A failing case names its layout.
void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

ShipSpot at(int32_t x, int32_t y) { return {nullptr, x, y}; }

std::function<ShipSpot(Random&)> square(int32_t low, int32_t high) {
    return [low, high](Random& random) { return at(between(random, low, high), between(random, low, high)); };
}

// Points on a lattice of `step` pixels: many spots equally near a question.
std::function<ShipSpot(Random&)> lattice(int32_t cells, int32_t step) {
    return [cells, step](Random& random) {
        return at(between(random, -cells, cells) * step, between(random, -cells, cells) * step);
    };
}

constexpr int32_t most = std::numeric_limits<int32_t>::max();
constexpr int32_t least = std::numeric_limits<int32_t>::min();

const std::vector<Layout> layouts = {
    {"a battle", square(-1500, 1500), square(-2500, 2500), 600},
    {"a lattice full of ties", lattice(6, 100), lattice(12, 50), 300},
    {"a few ships on one point", lattice(1, 7), square(-20, 20), 40},
    {"a line", [](Random& random) { return at(between(random, -30000, 30000), 5); }, square(-40000, 40000),
     200},
    {"a battle with stragglers far out",
     [](Random& random) {
         if (between(random, 0, 20) == 0)
             return at(between(random, 0, 1) ? most : least, between(random, -9, 9));
         return at(between(random, -800, 800), between(random, -800, 800));
     },
     square(-100000, 100000), 300},
    {"ships beyond the distance that still squares",
     [](Random& random) { return at(between(random, -60000, 60000), between(random, -60000, 60000)); },
     [](Random& random) { return at(between(random, 0, 1) ? most : least, between(random, least, most)); },
     50},
    {"questions from far outside", square(0, 3000), square(-2000000, 2000000), 100},
    {"one ship", square(-5, 5), square(-500, 500), 1},
};

class NearestGridTest : public testing::TestWithParam<Layout> {
protected:
    Ship* newShip() {
        ships_.push_back(Ship::Create(0, 0, cutterType(), nullptr));
        return ships_.back().get();
    }

    std::vector<std::shared_ptr<Ship>> ships_;
};

TEST_P(NearestGridTest, AnswersAsTheWalkThroughTheListDoes) {
    const Layout& layout = GetParam();
    Random random(20240611);
    for (int round = 0; round < 5; ++round) {
        std::vector<ShipSpot> spots;
        for (int made = 0; made < layout.spots; ++made) {
            ShipSpot spot = layout.spot(random);
            // Now and then an item that is no ship, which the walk passes over.
            if (between(random, 0, 30) != 0) spot.ship = newShip();
            spots.push_back(spot);
        }
        NearestGrid grid;
        grid.rebuild(spots);
        for (int asked = 0; asked < 400; ++asked) {
            const ShipSpot from =
                asked % 4 == 0 ? spots[static_cast<size_t>(asked) % spots.size()] : layout.question(random);
            const NearestShip walked =
                ShipChoice::NearestAmong(spots, from.x, from.y, [](const ShipSpot& spot) { return spot; });
            const NearestShip found = grid.nearest(from.x, from.y);
            ASSERT_EQ(found.ship, walked.ship) << layout.name << ", asked from " << from.x << ", " << from.y;
            ASSERT_EQ(found.distanceSquared, walked.distanceSquared) << layout.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, NearestGridTest, testing::ValuesIn(layouts),
                         [](const testing::TestParamInfo<Layout>& info) {
                             std::string name;
                             for (const char letter : info.param.name)
                                 if (std::isalnum(static_cast<unsigned char>(letter))) name += letter;
                             return name;
                         });

TEST(NearestGridEmptyTest, FindsNothingAmongNoShips) {
    NearestGrid grid;
    grid.rebuild({});
    EXPECT_EQ(grid.nearest(0, 0).ship, nullptr);
    grid.rebuild({at(3, 4)});
    EXPECT_EQ(grid.nearest(0, 0).ship, nullptr);
}

TEST(NearestGridTieTest, OfEquallyNearShipsTheOneFiledFirstWins) {
    auto type = cutterType();
    const auto east = Ship::Create(0, 0, type, nullptr), west = Ship::Create(0, 0, type, nullptr);
    NearestGrid grid;
    // Far apart, so that they stand in different cells, the later one in the first cell.
    grid.rebuild({{east.get(), 5000, 0}, {west.get(), -5000, 0}});
    EXPECT_EQ(grid.nearest(0, 0).ship, east.get());
    grid.rebuild({{west.get(), -5000, 0}, {east.get(), 5000, 0}});
    EXPECT_EQ(grid.nearest(0, 0).ship, west.get());
    EXPECT_EQ(grid.nearest(0, 0).distanceSquared, 25000000);
}

}  // namespace
