#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "play/KitchenMap.h"

namespace {

using play::Cell;
using play::KitchenMap;

// A ring of stations around a 3 x 3 floor (x and z from -1 to 1), with (by default) one more
// station standing in the floor's middle at (0, 0).
KitchenMap RingWithPillar(bool pillar = true) {
    std::vector<engine::Vec3> stations;
    for (int i = -2; i <= 2; ++i) {
        stations.push_back({static_cast<float>(i), 0, -2});
        stations.push_back({static_cast<float>(i), 0, 2});
        stations.push_back({-2, 0, static_cast<float>(i)});
        stations.push_back({2, 0, static_cast<float>(i)});
    }
    if (pillar) stations.push_back({0, 0, 0});
    KitchenMap map;
    map.Build(stations);
    return map;
}

TEST(KitchenMap, TheFloorIsInsideTheRingAndFreeOfStations) {
    const KitchenMap map = RingWithPillar();
    EXPECT_TRUE(map.IsFloor({-1, -1}));
    EXPECT_TRUE(map.IsFloor({1, 0}));
    EXPECT_FALSE(map.IsFloor({0, 0}));
    EXPECT_FALSE(map.IsFloor({2, 0}));
    EXPECT_FALSE(map.IsFloor({5, 5}));
    EXPECT_EQ(KitchenMap::CellOf({0.6f, 0, -1.4f}), (Cell{1, -1}));
}

TEST(KitchenMap, AStationIsWorkedFromTheCellItFacesOrElseFromBeside) {
    const KitchenMap map = RingWithPillar();
    Cell stand;
    ASSERT_TRUE(map.StandFor({0, 2}, {0, 0, -1}, stand));
    EXPECT_EQ(stand, (Cell{0, 1}));
    // Facing the wall: the first free side is taken.
    ASSERT_TRUE(map.StandFor({2, 1}, {1, 0, 0}, stand));
    EXPECT_EQ(stand, (Cell{1, 1}));
    EXPECT_FALSE(map.StandFor({5, 5}, {0, 0, 1}, stand));
}

TEST(KitchenMap, PathsGoAroundStationsAndTheOtherChefWithoutCuttingCorners) {
    const KitchenMap map = RingWithPillar();
    std::vector<Cell> path;
    ASSERT_TRUE(map.FindPath({-1, 0}, {1, 0}, {}, path));
    // Round the pillar: no diagonal step past its corner.
    EXPECT_EQ(path.size(), 4u);
    EXPECT_EQ(path.back(), (Cell{1, 0}));
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Cell from = i == 0 ? Cell{-1, 0} : path[i - 1];
        EXPECT_LE(std::abs(path[i].x - from.x) + std::abs(path[i].z - from.z), 1);
        EXPECT_TRUE(map.IsFloor(path[i]));
    }
    // With the other chef on the north side, the way leads south.
    ASSERT_TRUE(map.FindPath({-1, 0}, {1, 0}, {{0, 1}}, path));
    EXPECT_EQ(path[1], (Cell{0, -1}));
    // Both sides taken: no way.
    EXPECT_FALSE(map.FindPath({-1, 0}, {1, 0}, {{0, 1}, {0, -1}}, path));
    // Diagonals are taken across open floor.
    ASSERT_TRUE(RingWithPillar(false).FindPath({-1, -1}, {1, 1}, {}, path));
    EXPECT_EQ(path, (std::vector<Cell>{{0, 0}, {1, 1}}));
    EXPECT_TRUE(map.FindPath({1, 1}, {1, 1}, {}, path));
    EXPECT_TRUE(path.empty());
}

}  // namespace
