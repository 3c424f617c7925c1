// Levels back to back through restart with the bot on the first chef and a random player on the
// second, the kitchen's invariants checked every frame. The tests play a few levels;
// scripts/soak.sh plays many by setting STOVENIC_SOAK_LEVELS (and STOVENIC_SOAK_SEED for another
// random player).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/support/KitchenSoak.h"

namespace {

using testsupport::KitchenSoak;

long long FromEnvironment(const char* name, long long fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    return (*end == '\0' && value > 0) ? value : fallback;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

TEST(KitchenSoak, LevelsBackToBackThroughRestartKeepTheKitchenWhole) {
    const int levels = static_cast<int>(FromEnvironment("STOVENIC_SOAK_LEVELS", 3));
    const auto seed = static_cast<std::uint64_t>(FromEnvironment("STOVENIC_SOAK_SEED", 1));
    const KitchenSoak::Result r = KitchenSoak::Run(levels, seed);
    RecordProperty("frames", std::to_string(r.frames));
    RecordProperty("random_presses", std::to_string(r.randomPresses));

    EXPECT_EQ(r.stopReason, "");
    EXPECT_EQ(r.levelsStarted, levels);
    EXPECT_EQ(r.levelsEnded, levels);
    EXPECT_GT(r.randomPresses, 0);
    EXPECT_GT(r.deliveries, 0) << "the bot's chef served no soup beside the random player";
    // Both players had the stick for a real part of play: the random player took it, and the
    // bot took it back.
    EXPECT_GT(r.randomTakeovers, 0);
    EXPECT_GT(r.framesSecondChef, r.framesOfPlay / 10);
    EXPECT_LT(r.framesSecondChef, r.framesOfPlay - r.framesOfPlay / 10);
    EXPECT_TRUE(r.violations.empty()) << Lines(r.violations);
    EXPECT_TRUE(r.errorLines.empty()) << Lines(r.errorLines);

    // A restart rebuilds the same kitchen, and nothing piles up from one level to the next.
    ASSERT_EQ(r.objectsAtLevelStart.size(), static_cast<std::size_t>(levels));
    for (std::size_t i = 1; i < r.objectsAtLevelStart.size(); ++i)
        EXPECT_EQ(r.objectsAtLevelStart[i], r.objectsAtLevelStart[0]) << "level " << i + 1;
    ASSERT_FALSE(r.peakObjectsPerLevel.empty());
    const std::size_t firstPeak = r.peakObjectsPerLevel[0];
    for (std::size_t i = 1; i < r.peakObjectsPerLevel.size(); ++i)
        EXPECT_LE(r.peakObjectsPerLevel[i], 2 * firstPeak) << "level " << i + 1;
    std::cout << "soak: " << r.levelsEnded << " levels, " << r.frames << " frames, " << r.deliveries
              << " deliveries, " << r.randomPresses << " random presses, " << r.randomTakeovers
              << " takeovers, second chef in control " << r.framesSecondChef << " of "
              << r.framesOfPlay << " frames of play, objects at level start "
              << r.objectsAtLevelStart[0] << ", peak objects in a level "
              << *std::max_element(r.peakObjectsPerLevel.begin(), r.peakObjectsPerLevel.end())
              << "\n";
}

}  // namespace
