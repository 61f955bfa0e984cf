#include "game/world/ship_grid.h"

#include <algorithm>
#include <cmath>

#include "game/world/ship.h"
#include "game/world/ship_info.h"

namespace {

// About the size of a bolt's path in one frame and of the larger hulls, so that most
// queries look at one to four cells.
constexpr double cellSize = 128.0;
// Beyond this a coordinate is no longer worth filing; such ships meet every query.
constexpr double farthest = 1.0e9;
// A bounding square is widened by this much, so that rounding in the exact tests can
// never make a ship the grid left out a hit.
constexpr double margin = 1.0;
// A query or a ship spanning more cells than this is simpler to treat as everywhere.
constexpr int64_t mostCells = 256;

uint64_t keyOf(int32_t cellX, int32_t cellY) {
    return (uint64_t{static_cast<uint32_t>(cellX)} << 32) | static_cast<uint32_t>(cellY);
}

int64_t cellsBetween(int32_t from, int32_t to) { return int64_t{to} - from + 1; }

}  // namespace

ShipGrid::Cell ShipGrid::cellOf(double x, double y) {
    return {static_cast<int32_t>(std::floor(x / cellSize)), static_cast<int32_t>(std::floor(y / cellSize))};
}

bool ShipGrid::placeable(const ReachBox& box) {
    const auto within = [](double value) { return value >= -farthest && value <= farthest; };
    return within(box.left) && within(box.top) && within(box.right) && within(box.bottom);
}

bool ShipGrid::spanned(const ReachBox& box, Cell& first, Cell& last) {
    if (!placeable(box)) return false;
    first = cellOf(box.left, box.top);
    last = cellOf(box.right, box.bottom);
    return cellsBetween(first.first, last.first) * cellsBetween(first.second, last.second) <= mostCells;
}

size_t ShipGrid::bucketOf(uint64_t key) const {
    // Fibonacci hashing spreads neighbouring cells over the buckets, whose count is a
    // power of two.
    const size_t buckets = bucketStart_.size() - 1;
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (buckets - 1);
}

void ShipGrid::rebuild(const std::list<Ship*>& ships) {
    ordered_.assign(ships.begin(), ships.end());
    unfiled_.clear();
    everywhere_.clear();
    for (uint32_t index = 0; index < ordered_.size(); ++index) {
        const Ship& ship = *ordered_[index];
        Cell first, last;
        if (!ship.type ||
            !spanned(
                ReachBox::around(ship.x, ship.y, std::fabs(static_cast<double>(ship.type->radius)) + margin),
                first, last)) {
            everywhere_.push_back(index);
            continue;
        }
        for (int32_t cellX = first.first; cellX <= last.first; ++cellX)
            for (int32_t cellY = first.second; cellY <= last.second; ++cellY)
                unfiled_.emplace_back(keyOf(cellX, cellY), index);
    }
    // About two buckets a filing, so that few cells share one.
    size_t buckets = 16;
    while (buckets < 2 * unfiled_.size()) buckets *= 2;
    bucketStart_.assign(buckets + 1, 0);
    for (const auto& filing : unfiled_) ++bucketStart_[bucketOf(filing.first) + 1];
    for (size_t bucket = 1; bucket <= buckets; ++bucket) bucketStart_[bucket] += bucketStart_[bucket - 1];
    filed_.resize(unfiled_.size());
    std::vector<uint32_t> nextFree(bucketStart_.begin(), bucketStart_.end() - 1);
    for (const auto& filing : unfiled_) filed_[nextFree[bucketOf(filing.first)]++] = filing;
}

const std::vector<Ship*>& ShipGrid::near(const ReachBox& box) {
    Cell first, last;
    near_.clear();
    if (box.empty()) return near_;
    if (!spanned(box, first, last)) return ordered_;
    found_ = everywhere_;
    for (int32_t cellX = first.first; cellX <= last.first; ++cellX)
        for (int32_t cellY = first.second; cellY <= last.second; ++cellY) {
            const uint64_t key = keyOf(cellX, cellY);
            const size_t bucket = bucketOf(key);
            for (uint32_t at = bucketStart_[bucket]; at < bucketStart_[bucket + 1]; ++at)
                if (filed_[at].first == key) found_.push_back(filed_[at].second);
        }
    // One cell and nothing everywhere: already in list order, each ship once.
    if (first != last || !everywhere_.empty()) {
        std::sort(found_.begin(), found_.end());
        found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    }
    for (const uint32_t index : found_) near_.push_back(ordered_[index]);
    return near_;
}
