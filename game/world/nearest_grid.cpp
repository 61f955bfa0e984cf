#include "game/world/nearest_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/world/math_util.h"

namespace {

// Smaller cells would only add empty ones to look at: ships are wider than this.
constexpr int64_t smallestCell = 64;
// Past this many cells per spot the cells grow, so that far-flung ships cannot make a
// grid of millions of empty cells.
constexpr int64_t cellsPerSpot = 4, extraCells = 16;
constexpr int32_t saturated = std::numeric_limits<int32_t>::max();

// The least saturated squared distance from a point to any spot `ring` or more cells
// away from the point's cell: at least ring - 1 whole cells and one pixel lie between.
int32_t ringBound(int64_t ring, int64_t cellSize) {
    const double gap = static_cast<double>(ring - 1) * static_cast<double>(cellSize) + 1.0;
    // The square of anything from 46341 on is past the 32-bit maximum.
    if (gap >= 46341.0) return saturated;
    const auto whole = static_cast<int64_t>(gap);
    return static_cast<int32_t>(whole * whole);
}

}  // namespace

struct NearestGrid::Best {
    Ship* ship = nullptr;
    int32_t distance = 0;
    uint32_t index = 0;
};

void NearestGrid::rebuild(std::vector<ShipSpot> spots) {
    spots_ = std::move(spots);
    cellStart_.clear();
    byCell_.clear();
    columns_ = rows_ = 0;
    if (spots_.empty()) return;
    int64_t right = left_ = spots_.front().x, bottom = top_ = spots_.front().y;
    for (const ShipSpot& spot : spots_) {
        left_ = std::min<int64_t>(left_, spot.x);
        right = std::max<int64_t>(right, spot.x);
        top_ = std::min<int64_t>(top_, spot.y);
        bottom = std::max<int64_t>(bottom, spot.y);
    }
    const int64_t width = right - left_ + 1, height = bottom - top_ + 1;
    const auto count = static_cast<int64_t>(spots_.size());
    const double areaPerSpot =
        static_cast<double>(width) * static_cast<double>(height) / static_cast<double>(count);
    cellSize_ = std::max(smallestCell, static_cast<int64_t>(std::ceil(std::sqrt(areaPerSpot))));
    for (;; cellSize_ *= 2) {
        columns_ = (width - 1) / cellSize_ + 1;
        rows_ = (height - 1) / cellSize_ + 1;
        if (columns_ * rows_ <= cellsPerSpot * count + extraCells) break;
    }
    // A counting sort by cell keeps the filing order within each cell.
    const auto cellIndex = [this](const ShipSpot& spot) {
        return static_cast<size_t>((spot.y - top_) / cellSize_ * columns_ + (spot.x - left_) / cellSize_);
    };
    cellStart_.assign(static_cast<size_t>(columns_ * rows_) + 1, 0);
    for (const ShipSpot& spot : spots_)
        if (spot.ship) ++cellStart_[cellIndex(spot) + 1];
    for (size_t cell = 1; cell < cellStart_.size(); ++cell) cellStart_[cell] += cellStart_[cell - 1];
    byCell_.resize(cellStart_.back());
    std::vector<uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
    for (uint32_t index = 0; index < spots_.size(); ++index)
        if (spots_[index].ship) byCell_[next[cellIndex(spots_[index])]++] = index;
}

int64_t NearestGrid::cellOf(int64_t offset, int64_t cellSize, int64_t cells) {
    if (offset < 0) return 0;
    return std::min(offset / cellSize, cells - 1);
}

NearestShip NearestGrid::nearest(int32_t x, int32_t y) const {
    if (byCell_.empty()) return {};
    const int64_t column = cellOf(x - left_, cellSize_, columns_);
    const int64_t row = cellOf(y - top_, cellSize_, rows_);
    const int64_t farthestRing = std::max({column, columns_ - 1 - column, row, rows_ - 1 - row});
    Best best;
    for (int64_t ring = 0; ring <= farthestRing; ++ring) {
        // Strictly farther only: a spot as near as the best one may still be filed first.
        if (best.ship && ringBound(ring, cellSize_) > best.distance) break;
        visitRing(column, row, ring, x, y, best);
    }
    return {best.ship, best.distance};
}

void NearestGrid::visitRing(int64_t column, int64_t row, int64_t ring, int32_t x, int32_t y,
                            Best& best) const {
    const int64_t firstColumn = std::max<int64_t>(0, column - ring);
    const int64_t lastColumn = std::min(columns_ - 1, column + ring);
    const int64_t lastRow = std::min(rows_ - 1, row + ring);
    for (int64_t at = std::max<int64_t>(0, row - ring); at <= lastRow; ++at) {
        if (at == row - ring || at == row + ring) {
            for (int64_t across = firstColumn; across <= lastColumn; ++across) visit(across, at, x, y, best);
            continue;
        }
        if (column - ring >= 0) visit(column - ring, at, x, y, best);
        if (column + ring < columns_) visit(column + ring, at, x, y, best);
    }
}

void NearestGrid::visit(int64_t column, int64_t row, int32_t x, int32_t y, Best& best) const {
    const auto cell = static_cast<size_t>(row * columns_ + column);
    for (uint32_t at = cellStart_[cell]; at < cellStart_[cell + 1]; ++at) {
        const uint32_t index = byCell_[at];
        const ShipSpot& spot = spots_[index];
        const int32_t distance = MathUtil::DistanceSquared(spot.x, spot.y, x, y);
        if (!best.ship || distance < best.distance || (distance == best.distance && index < best.index))
            best = {spot.ship, distance, index};
    }
}
