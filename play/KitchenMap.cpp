/*
 * Derives a grid of floor cells from the stations' positions, then answers where a chef stands to
 * work and how it walks there. Build comes first: before it, or after it with no stations, the
 * grid is empty and no cell is floor. The search is breadth-first over the same grid and writes to
 * lists kept in the map although it is const, so one map cannot serve two searches at the same
 * time.
 */
#include "play/KitchenMap.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace play {

// Rounds to the nearest centre, halves away from zero: 2.4 gives 2, 2.5 gives 3 and -0.5 gives -1.
Cell KitchenMap::CellOf(engine::Vec3 position) {
    return {static_cast<int>(std::lround(position.x)), static_cast<int>(std::lround(position.z))};
}

float KitchenMap::FlatDistance(engine::Vec3 a, engine::Vec3 b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}

void KitchenMap::Build(const std::vector<engine::Vec3>& stationPositions) {
    floor_.clear();
    width_ = depth_ = 0;
    if (stationPositions.empty()) return;
    int minX = INT_MAX, maxX = INT_MIN, minZ = INT_MAX, maxZ = INT_MIN;
    for (engine::Vec3 p : stationPositions) {
        const Cell c = CellOf(p);
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minZ = std::min(minZ, c.z);
        maxZ = std::max(maxZ, c.z);
    }
    minX_ = minX;
    minZ_ = minZ;
    // Both ends count: stations from x = -2 to x = 3 make a width of 6.
    width_ = maxX - minX + 1;
    depth_ = maxZ - minZ + 1;
    floor_.assign(static_cast<std::size_t>(width_ * depth_), 1);
    for (engine::Vec3 p : stationPositions) floor_[Index(CellOf(p))] = 0;
    // The ring itself is the kitchen's edge: nothing outside it, and its cells are not floor.
    for (int x = 0; x < width_; ++x) {
        floor_[Index({minX_ + x, minZ_})] = 0;
        floor_[Index({minX_ + x, minZ_ + depth_ - 1})] = 0;
    }
    for (int z = 0; z < depth_; ++z) {
        floor_[Index({minX_, minZ_ + z})] = 0;
        floor_[Index({minX_ + width_ - 1, minZ_ + z})] = 0;
    }
}

bool KitchenMap::StandFor(Cell station, engine::Vec3 forward, Cell& stand) const {
    Cell front{station.x, station.z};
    // The facing is snapped to its larger axis, x on a tie, so a forward of (0.2, 0, -0.9) looks
    // at the cell with z one less.
    if (std::fabs(forward.x) >= std::fabs(forward.z))
        front.x += forward.x >= 0.0f ? 1 : -1;
    else
        front.z += forward.z >= 0.0f ? 1 : -1;
    if (IsFloor(front)) return stand = front, true;
    for (Cell step : {Cell{0, -1}, Cell{0, 1}, Cell{-1, 0}, Cell{1, 0}}) {
        const Cell beside{station.x + step.x, station.z + step.z};
        if (IsFloor(beside)) return stand = beside, true;
    }
    return false;
}

bool KitchenMap::FindPath(Cell from, Cell to, const std::vector<Cell>& blocked,
                          std::vector<Cell>& path) const {
    path.clear();
    if (!IsFloor(to)) return false;
    if (from == to) return true;
    auto open = [&](Cell c) {
        if (!IsFloor(c)) return false;
        // The goal counts as open even when it is listed as blocked; only its being floor matters.
        if (c == to) return true;
        return std::find(blocked.begin(), blocked.end(), c) == blocked.end();
    };
    std::vector<int>& previous = previous_;
    std::vector<std::uint8_t>& seen = seen_;
    std::vector<Cell>& frontier = frontier_;  // a queue: read at nextInLine, added to at the end
    previous.assign(floor_.size(), -1);
    seen.assign(floor_.size(), 0);
    frontier.clear();
    std::size_t nextInLine = 0;
    // A chef a little off its cell (pressed against a counter) still starts from it.
    if (Inside(from)) seen[Index(from)] = 1;
    frontier.push_back(from);
    // Straight steps first, so that of equally short walks the one with fewer turns is found.
    static constexpr Cell kSteps[] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                      {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    bool found = false;
    while (nextInLine < frontier.size() && !found) {
        const Cell at = frontier[nextInLine++];
        for (Cell step : kSteps) {
            const Cell next{at.x + step.x, at.z + step.z};
            if (!Inside(next) || seen[Index(next)] || !open(next)) continue;
            // A diagonal from (0, 0) to (1, 1) needs both (1, 0) and (0, 1) open.
            if (step.x != 0 && step.z != 0 &&
                (!open({at.x + step.x, at.z}) || !open({at.x, at.z + step.z})))
                continue;
            seen[Index(next)] = 1;
            // A start outside the grid has no index, so -1 ends the walk back there; a start
            // inside is recognised by its cell.
            previous[Index(next)] = Inside(at) ? Index(at) : -1;
            if (next == to) {
                found = true;
                break;
            }
            frontier.push_back(next);
        }
    }
    if (!found) return false;
    for (int i = Index(to); i >= 0; i = previous[i]) {
        // Undoes Index: with width 6, index 8 is column 2 of row 1.
        const Cell c{minX_ + i % width_, minZ_ + i / width_};
        if (c == from) break;
        path.push_back(c);
    }
    std::reverse(path.begin(), path.end());
    return true;
}

}  // namespace play
