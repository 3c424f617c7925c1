#include <gtest/gtest.h>

#include <cstring>

#include "engine/routine/FramePool.h"

namespace {

using engine::FramePool;

// The pool is shared by the whole program, so the figures are read relative to what it held.
TEST(FramePool, ReserveTopsUpEveryClassUpToTheSizeAndLeavesLargerOnesAlone) {
    constexpr std::size_t kLargest = 640;
    constexpr std::size_t kLarger = kLargest + 64;  // the next class
    const std::size_t before = FramePool::FreeBlocks(kLargest);
    const std::size_t largerBefore = FramePool::FreeBlocks(kLarger);

    FramePool::Reserve(kLargest, before + 3);
    EXPECT_EQ(FramePool::FreeBlocks(kLargest), before + 3);
    for (std::size_t size : {std::size_t{1}, std::size_t{64}, std::size_t{65}, std::size_t{600}})
        EXPECT_GE(FramePool::FreeBlocks(size), before + 3) << size;
    EXPECT_EQ(FramePool::FreeBlocks(kLarger), largerBefore);

    FramePool::Reserve(kLargest, before + 1);  // already holds more: nothing changes
    EXPECT_EQ(FramePool::FreeBlocks(kLargest), before + 3);
}

TEST(FramePool, ReservedBlocksAreHandedOutAndComeBack) {
    constexpr std::size_t kSize = 600;
    FramePool::Reserve(kSize, FramePool::FreeBlocks(kSize) + 2);
    const std::size_t ready = FramePool::FreeBlocks(kSize);

    void* first = FramePool::Allocate(kSize);
    void* second = FramePool::Allocate(kSize);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(FramePool::FreeBlocks(kSize), ready - 2);
    std::memset(first, 0xAB, kSize);  // whole blocks of the class's size
    std::memset(second, 0xCD, kSize);
    EXPECT_EQ(static_cast<unsigned char*>(first)[kSize - 1], 0xAB);

    FramePool::Free(first, kSize);
    FramePool::Free(second, kSize);
    EXPECT_EQ(FramePool::FreeBlocks(kSize), ready);
}

}  // namespace
