#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <utility>
#include <vector>

#include "game/world/reach_box.h"

class Ship;

// The world's broad phase: the ships of its list in a uniform grid, rebuilt once per
// pass, so that a projectile or blast is offered only the ships it can touch instead
// of every ship. What it hands out keeps the list's order, so the hits, their effects
// and their random draws come in the same order as a walk through the whole list.
class ShipGrid {
public:
    // Files every ship of the list by its bounding square (the type's radius about its
    // position). Ships that cannot be placed (no type, a position that is not a finite
    // number) are handed to every query.
    void rebuild(const std::list<Ship*>& ships);
    // The ships, in list order, whose bounding squares may overlap the box: none for an
    // empty box, all of them for one that cannot be filed (not finite, too large).
    // Valid until the next call.
    const std::vector<Ship*>& near(const ReachBox& box);

private:
    using Cell = std::pair<int32_t, int32_t>;
    static Cell cellOf(double x, double y);
    // Finite and not absurdly far out.
    static bool placeable(const ReachBox& box);
    // The first and last cells of the box; false when it cannot be filed or spans so
    // many cells that it is simpler to take every ship.
    static bool spanned(const ReachBox& box, Cell& first, Cell& last);

    // The bucket a cell's filings go to; several cells may share one.
    size_t bucketOf(uint64_t key) const;

    std::vector<Ship*> ordered_;  // the list as it was filed
    // (cell key, list index) of every filing, bucket by bucket, in list order within a
    // bucket: one look-up per cell, and a one-cell query needs no sorting.
    std::vector<std::pair<uint64_t, uint32_t>> filed_;
    // Where each bucket starts in filed_, and the end; one empty bucket before the first
    // rebuild.
    std::vector<uint32_t> bucketStart_ = {0, 0};
    std::vector<std::pair<uint64_t, uint32_t>> unfiled_;  // the same, before the counting sort
    std::vector<uint32_t> everywhere_;                    // list indexes offered to every query
    std::vector<uint32_t> found_;
    std::vector<Ship*> near_;
};
