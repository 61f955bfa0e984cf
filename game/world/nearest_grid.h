#pragma once

#include <cstdint>
#include <vector>

#include "game/world/ship_spot.h"

// Ships filed by where they stand, so that the nearest one to a point is found by
// looking at the cells around it instead of at every ship. It answers exactly what a
// walk through the filed ships in order answers (ShipChoice::NearestAmong): the same
// saturated squared distance, and of equally near ships the one filed first. Pilots ask
// it thousands of times a frame in a large battle, where the walk grows with the square
// of the ship count.
class NearestGrid {
public:
    // Files the spots, in the order whose first ship wins a tie. Cells are sized so that
    // there are about as many as spots.
    void rebuild(std::vector<ShipSpot> spots);
    // The filed spot nearest to (x, y); none when nothing is filed.
    NearestShip nearest(int32_t x, int32_t y) const;

private:
    struct Best;
    // The column or row of a coordinate, measured from the grid's first cell and held
    // inside the grid.
    static int64_t cellOf(int64_t offset, int64_t cellSize, int64_t cells);
    // Looks at every spot of a cell that lies inside the grid.
    void visit(int64_t column, int64_t row, int32_t x, int32_t y, Best& best) const;
    // Looks at the cells `ring` steps (in columns or rows) from the given one.
    void visitRing(int64_t column, int64_t row, int64_t ring, int32_t x, int32_t y, Best& best) const;

    std::vector<ShipSpot> spots_;
    int64_t left_ = 0, top_ = 0;  // where the first cell starts
    int64_t cellSize_ = 1;
    int64_t columns_ = 0, rows_ = 0;
    std::vector<uint32_t> cellStart_;  // where each cell's spots start in byCell_, and the end
    std::vector<uint32_t> byCell_;     // spot indexes cell by cell, in filing order within a cell
};
