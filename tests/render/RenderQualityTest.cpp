/*
 * Feeds simulated frame times to the adaptive quality levels and checks when they move. Each test
 * first passes one frame at time 0 as the starting mark, then runs whole windows at a chosen rate
 * through a helper that advances the shared `now`, so the windows depend on the order they are
 * written in.
 */
#include <gtest/gtest.h>

#include "render/RenderQuality.h"

namespace {

using render::RenderQuality;

// Feeds one window of frames at `fps` and answers whether the level changed at its end.
bool Window(RenderQuality& quality, double& now, double fps) {
    bool changed = false;
    // Adding 0.5 rounds to the nearest frame; the cast alone would lose one when the product falls
    // just under a whole number.
    const int frames = static_cast<int>(fps * RenderQuality::kWindowSeconds + 0.5);
    const double begin = now;  // frame times from the window's start, so no error adds up
    // FrameDrawn stands left of the || so that it still runs for the frames after a change.
    for (int i = 1; i <= frames; ++i) changed = quality.FrameDrawn(begin + i / fps) || changed;
    now = begin + frames / fps;
    return changed;
}

TEST(RenderQualityTest, ClimbsWhileFramesKeepUpAndNeverRetriesALevelFoundTooSlow) {
    RenderQuality quality(2.0);
    double now = 0.0;
    EXPECT_FALSE(quality.Current().multisample);
    EXPECT_EQ(quality.Current().pixelRatioCap, 1.0);
    quality.FrameDrawn(now);
    EXPECT_TRUE(Window(quality, now, 60.0));  // smooth: one level up
    EXPECT_EQ(quality.LevelIndex(), 1);
    EXPECT_FALSE(Window(quality, now, 60.0));  // the window after a change only settles
    EXPECT_TRUE(Window(quality, now, 60.0));
    EXPECT_EQ(quality.LevelIndex(), 2);
    Window(quality, now, 60.0);
    EXPECT_TRUE(Window(quality, now, 20.0));  // too slow: back down
    EXPECT_EQ(quality.LevelIndex(), 1);
    Window(quality, now, 60.0);
    // The window before this loop settles the drop. One smooth window was enough to climb earlier,
    // so five without a change show that level 2 is remembered as too slow.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Window(quality, now, 60.0));
    EXPECT_EQ(quality.LevelIndex(), 1);
    EXPECT_FALSE(Window(quality, now, 48.0));  // between the two marks: it stays
}

TEST(RenderQualityTest, AHeldLevelStaysThroughSlowAndSmoothFrames) {
    RenderQuality quality(2.0);
    double now = 0.0;
    quality.FrameDrawn(now);
    quality.Hold(3);
    EXPECT_TRUE(quality.Current().multisample);
    for (const double fps : {20.0, 60.0, 20.0}) EXPECT_FALSE(Window(quality, now, fps)) << fps;
    EXPECT_EQ(quality.LevelIndex(), 3);
    // Requests outside the range are clamped to the nearest end.
    quality.Hold(RenderQuality::kLevelCount + 2);
    EXPECT_EQ(quality.LevelIndex(), RenderQuality::kLevelCount - 1);
    quality.Hold(-1);
    EXPECT_EQ(quality.LevelIndex(), 0);
}

TEST(RenderQualityTest, GoesNoFinerThanTheDeviceShowsAndStopsAtThePlainestLevel) {
    struct Case {
        double deviceRatio;
        double topCap;
        bool topMultisample;
    };
    for (const Case& c : {Case{1.0, 2.0, true}, Case{2.0, 2.0, true}, Case{3.0, 3.0, true}}) {
        SCOPED_TRACE(c.deviceRatio);
        RenderQuality quality(c.deviceRatio);
        double now = 0.0;
        quality.FrameDrawn(now);
        // A climb takes up to two windows, one to settle and one to judge, so twice the level
        // count reaches the top from level 0.
        for (int i = 0; i < 2 * RenderQuality::kLevelCount; ++i) Window(quality, now, 60.0);
        EXPECT_EQ(quality.Current().pixelRatioCap, c.topCap);
        EXPECT_EQ(quality.Current().multisample, c.topMultisample);
    }
    RenderQuality slow(2.0);
    double now = 0.0;
    slow.FrameDrawn(now);
    EXPECT_FALSE(Window(slow, now, 10.0));
    EXPECT_EQ(slow.LevelIndex(), 0);
}

}  // namespace
