#include <gtest/gtest.h>

#include "engine/time/SteppedClock.h"

namespace {

// Devices of one room must read the very same frame times, whether their clock is a page's or
// desktop's stepped clock or the simulator's, which is set to n / rate: the world adds up the
// differences, and a last-bit difference there grows into games that go apart.
TEST(SteppedClockTest, FramesReadExactlyWhatTheSimulatorsClockIsSetTo) {
    engine::SteppedClock clock;
    clock.StartFrames(60);
    EXPECT_EQ(clock.Now(), 0.0);
    for (long long frame = 1; frame <= 20000; ++frame) {
        clock.NextFrame();
        ASSERT_EQ(clock.Now(), static_cast<double>(frame) / 60) << "frame " << frame;
    }
    clock.BackToRealTime();
    EXPECT_FALSE(clock.Stepped());
}

}  // namespace
