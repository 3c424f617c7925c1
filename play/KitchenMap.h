#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vec3.h"

namespace play {

// A square of the kitchen's one-unit grid; the cell (x, z) is centred on world (x, 0, z).
struct Cell {
    int x = 0;
    int z = 0;
    bool operator==(const Cell&) const = default;
};

// The kitchen floor as the bot sees it: the cells that hold a station, the floor cells inside
// the ring the stations make, where a chef stands to work at a station, and the shortest walk
// between two floor cells.
class KitchenMap {
  public:
    // Every station's position; the floor is each cell inside their bounding box that holds none.
    void Build(const std::vector<engine::Vec3>& stationPositions);

    bool IsFloor(Cell cell) const { return Inside(cell) && floor_[Index(cell)] != 0; }
    static Cell CellOf(engine::Vec3 position);
    static engine::Vec3 Centre(Cell cell) {
        return {static_cast<float>(cell.x), 0.0f, static_cast<float>(cell.z)};
    }
    // How far apart two points are across the floor, their heights left out.
    static float FlatDistance(engine::Vec3 a, engine::Vec3 b);

    // The floor cell a chef works at a station from: the one the station faces, or else the
    // first floor cell beside it. False when no floor touches the station.
    bool StandFor(Cell station, engine::Vec3 forward, Cell& stand) const;

    // The cells of the shortest walk from `from` to `to`, both excluded from the search's blocked
    // cells, `to` last and `from` left out. Diagonal steps are taken only where both cells beside
    // them are free, so a chef never clips a counter's corner. False when `to` cannot be reached.
    bool FindPath(Cell from, Cell to, const std::vector<Cell>& blocked,
                  std::vector<Cell>& path) const;

  private:
    bool Inside(Cell c) const {
        return c.x >= minX_ && c.x < minX_ + width_ && c.z >= minZ_ && c.z < minZ_ + depth_;
    }
    int Index(Cell c) const { return (c.z - minZ_) * width_ + (c.x - minX_); }

    int minX_ = 0;
    int minZ_ = 0;
    int width_ = 0;
    int depth_ = 0;
    std::vector<std::uint8_t> floor_;  // 1 for a floor cell
    // The search's own lists, kept from one search to the next: the bot searches every frame.
    mutable std::vector<int> previous_;
    mutable std::vector<std::uint8_t> seen_;
    mutable std::vector<Cell> frontier_;
};

}  // namespace play
