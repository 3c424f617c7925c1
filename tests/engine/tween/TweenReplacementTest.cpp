#include <gtest/gtest.h>

#include "tests/support/TweenFixture.h"

namespace {

using engine::Ease;
using engine::TransformTweens;
using engine::TweenHandle;
using engine::Vec2;
using engine::Vec3;
using testsupport::Dial;

class TweenReplacementTest : public testsupport::TweenFixture {};

TEST_F(TweenReplacementTest, NewerTweenReplacesTheRunningOneWhenItBegins) {
    Dial d;
    int olderCompleted = 0;
    TweenHandle older = tweens().Start(d.To(100, 1.0f), [&olderCompleted] { ++olderCompleted; });
    Frames(30);  // 50
    TweenHandle newer = tweens().Start(d.To(0, 0.5f));
    EXPECT_TRUE(tweens().IsRunning(older));  // not yet begun: replaced when the newer begins
    Frames(1);
    EXPECT_FALSE(tweens().IsRunning(older));
    EXPECT_TRUE(tweens().IsRunning(newer));
    Frames(29);  // the newer one has reached 0 from where the older had got to; the older is gone
    EXPECT_FLOAT_EQ(d.value, 0.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(d.value, 0.0f);
    EXPECT_EQ(olderCompleted, 0);
}

TEST_F(TweenReplacementTest, NewerTweenReplacesAnOlderOneStillWaitingBehindAJoin) {
    Dial d;
    auto chain = Chain();
    chain.Add(d.OtherTo(1, 1.0f)).Join().Add(d.To(100, 1.0f));
    TweenHandle waiting = chain.Last();
    Frames(30);
    tweens().Start(d.To(-5, 0.25f));  // another routine moves the same property now
    Frames(1);
    EXPECT_FALSE(tweens().IsRunning(waiting));
    Frames(90);  // well past the time the waiting one would have begun and ended
    EXPECT_FLOAT_EQ(d.value, -5.0f);
    // The rest of the chain went on.
    EXPECT_FLOAT_EQ(d.other, 1.0f);
}

TEST_F(TweenReplacementTest, AnOlderTweenBeginningDoesNotReplaceANewerOneStillWaiting) {
    Dial d, pace;
    auto olderChain = Chain();
    olderChain.Add(pace.To(1, 0.5f)).Join().Add(d.To(100, 1.0f));  // begins at 0.5 s
    TweenHandle older = olderChain.Last();
    auto newerChain = Chain();
    newerChain.Wait(1.0f).Join().Add(d.To(-100, 1.0f));  // requested later, begins at 1 s
    TweenHandle newer = newerChain.Last();

    Frames(45);  // 0.75 s: the older one runs, the newer one still waits
    EXPECT_NEAR(d.value, 25.0f, 1e-3f);
    EXPECT_TRUE(tweens().IsRunning(newer));
    Frames(15);  // 1 s: the newer one begins from 50 and replaces the older one
    EXPECT_FALSE(tweens().IsRunning(older));
    RunFor(1.0);
    EXPECT_FLOAT_EQ(d.value, -100.0f);
}

TEST_F(TweenReplacementTest, OnlyTheSamePropertyOfTheSameObjectIsReplaced) {
    Dial a, b;
    TweenHandle aValue = tweens().Start(a.To(1, 1.0f));
    TweenHandle aOther = tweens().Start(a.OtherTo(1, 1.0f));
    TweenHandle bValue = tweens().Start(b.To(1, 1.0f));
    Frames(1);
    tweens().Start(a.To(2, 1.0f));
    Frames(1);
    EXPECT_FALSE(tweens().IsRunning(aValue));
    EXPECT_TRUE(tweens().IsRunning(aOther));
    EXPECT_TRUE(tweens().IsRunning(bValue));
}

// The whole local scale and its X and Y alone are one property, both ways round.
TEST_F(TweenReplacementTest, ScaleOnAllAxesAndOnXYReplaceEachOther) {
    auto& t = NewTransform();
    TweenHandle whole =
        tweens().Start(TransformTweens::LocalScale(t, {3, 3, 3}, 1.0f, Ease::Linear));
    Frames(1);
    TweenHandle xy = tweens().Start(TransformTweens::LocalScaleXY(t, {2, 2}, 1.0f, Ease::Linear));
    Frames(1);
    EXPECT_FALSE(tweens().IsRunning(whole));
    tweens().Start(TransformTweens::LocalScale(t, {1, 1, 1}, 0.5f, Ease::Linear));
    Frames(1);
    EXPECT_FALSE(tweens().IsRunning(xy));
    RunFor(1.0);
    EXPECT_EQ(t.LocalScale(), Vec3(1, 1, 1));
}

TEST_F(TweenReplacementTest, ReplacedStepKeepsItsPlaceInTheTimeline) {
    // The step joined after a replaced tween starts when the replaced one would have ended.
    Dial d, after;
    Chain().Add(d.To(1, 1.0f)).Join().Add(after.To(1, 0.5f));
    Frames(6);
    tweens().Start(d.To(0, 0.1f));
    Frames(53);  // 0.983 s
    EXPECT_EQ(after.writes, 0);
    Frames(31);  // 1.5 s
    EXPECT_FLOAT_EQ(after.value, 1.0f);
}

}  // namespace
