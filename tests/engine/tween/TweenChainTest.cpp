#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "tests/support/TweenFixture.h"

namespace {

using engine::Ease;
using engine::TransformTweens;
using engine::Vec3;
using testsupport::Dial;

class TweenChainTest : public testsupport::TweenFixture {};

TEST_F(TweenChainTest, WithoutJoinEveryRequestStartsAtOnce) {
    Dial a, b;
    Chain().Add(a.To(10, 0.5f)).Add(b.To(10, 1.0f));
    Frames(15);  // 0.25 s
    EXPECT_NEAR(a.value, 5.0f, 1e-3f);
    EXPECT_NEAR(b.value, 2.5f, 1e-3f);
}

// Pop, then settle, rise and fade together when the pop ends (times counted from the request).
TEST_F(TweenChainTest, JoinStartsTheLaterRequestsWhenTheOneBeforeTheJoinEnds) {
    auto& text = NewTransform();
    Dial alpha;
    alpha.value = 1.0f;
    Chain()
        .Add(TransformTweens::LocalScale(text, {1.2f, 1.2f, 1.2f}, 0.2f, Ease::Decelerate))
        .Join()
        .Add(TransformTweens::LocalScale(text, {1, 1, 1}, 0.2f, Ease::Smooth))
        .Add(TransformTweens::LocalPositionY(text, 200, 2.0f, Ease::Smooth))
        .Add(alpha.To(0, 2.0f, Ease::Smooth));

    Frames(11);  // 0.183 s: only the pop has moved anything
    EXPECT_GT(text.LocalScale().x, 1.15f);
    EXPECT_EQ(text.LocalPosition().y, 0.0f);
    EXPECT_EQ(alpha.value, 1.0f);
    EXPECT_EQ(alpha.writes, 0);

    Frames(1);  // 0.2 s: the pop has ended, the other three begin from where things are
    EXPECT_NEAR(text.LocalScale().x, 1.2f, 1e-5f);
    EXPECT_NEAR(text.LocalPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(alpha.value, 1.0f, 1e-5f);

    Frames(6);  // 0.3 s: the settle is halfway, the rise has just started
    EXPECT_NEAR(text.LocalScale().x, 1.1f, 1e-3f);
    EXPECT_GT(text.LocalPosition().y, 0.0f);
    EXPECT_LT(alpha.value, 1.0f);

    Frames(6);  // 0.4 s
    EXPECT_NEAR(text.LocalScale().x, 1.0f, 1e-6f);
    Frames(107);  // 2.183 s
    EXPECT_LT(text.LocalPosition().y, 200.0f);
    Frames(1);  // 2.2 s: all gone
    EXPECT_FLOAT_EQ(text.LocalPosition().y, 200.0f);
    EXPECT_FLOAT_EQ(alpha.value, 0.0f);
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

// A shake: -7 over 0.15 s, then 7 over 0.3 s, then 0 over 0.15 s, each after the one before.
TEST_F(TweenChainTest, ThenRunsTweensOneAfterAnother) {
    Dial x;
    auto chain = Chain();
    chain.Add(x.To(-7, 0.15f)).Then(x.To(7, 0.3f)).Then(x.To(0, 0.15f));
    EXPECT_NEAR(chain.Duration(), 0.6f, 1e-6f);

    struct Probe {
        int frame;
        float value;
    };
    const Probe probes[] = {
        {9, -7.0f}, {18, 0.0f}, {27, 7.0f}, {32, 7.0f * 4.0f / 9.0f}, {36, 0.0f}};
    int frame = 0;
    for (const Probe& p : probes) {
        Frames(p.frame - frame);
        frame = p.frame;
        EXPECT_NEAR(x.value, p.value, 1e-3f) << "frame " << p.frame;
    }
    EXPECT_FALSE(tweens().IsRunning(chain.Handle()));
}

TEST_F(TweenChainTest, JoinWithDelayAddsThatManySeconds) {
    // The check pops to full size (the later of two tweens begun at once wins), stays 2 s, and
    // shrinks away.
    auto& check = NewTransform();
    check.SetLocalScale({0.5f, 0.5f, 0.5f});
    Chain()
        .Add(TransformTweens::LocalScale(check, Vec3::Zero(), 0.25f, Ease::Smooth))
        .Add(TransformTweens::LocalScale(check, Vec3::One(), 0.25f, Ease::Smooth))
        .Join(2.0f)
        .Add(TransformTweens::LocalScale(check, Vec3::Zero(), 0.25f, Ease::Smooth));

    Frames(5);
    EXPECT_GT(check.LocalScale().x, 0.55f);  // growing: the shrink was replaced at once
    Frames(10);                              // 0.25 s
    EXPECT_FLOAT_EQ(check.LocalScale().x, 1.0f);
    Frames(120);  // 2.25 s: the shrink begins now
    EXPECT_NEAR(check.LocalScale().x, 1.0f, 1e-4f);
    Frames(1);
    EXPECT_LT(check.LocalScale().x, 1.0f);
    Frames(14);  // 2.5 s
    EXPECT_FLOAT_EQ(check.LocalScale().x, 0.0f);
}

TEST_F(TweenChainTest, EachJoinWaitsForTheStepJustBeforeIt) {
    // Joined after a short step requested after a long one: the join follows the short one.
    Dial longOne, shortOne, after;
    Chain().Add(longOne.To(1, 1.0f)).Add(shortOne.To(1, 0.1f)).Join().Add(after.To(1, 0.1f));
    Frames(12);  // 0.2 s
    EXPECT_FLOAT_EQ(after.value, 1.0f);
    EXPECT_LT(longOne.value, 0.5f);
}

TEST_F(TweenChainTest, OtherChainsAreNotHeldBack) {
    Dial a, b, c;
    auto first = Chain();
    first.Add(a.To(1, 1.0f)).Join().Add(b.To(1, 1.0f));
    Chain().Add(c.To(1, 1.0f));  // another routine's request
    Frames(30);
    EXPECT_NEAR(c.value, 0.5f, 1e-3f);
    EXPECT_EQ(b.value, 0.0f);
}

TEST_F(TweenChainTest, AfterTheRoutineWaitsTheNextRequestStartsAtOnce) {
    Dial a, b;
    auto chain = Chain();
    chain.Add(a.To(1, 1.0f)).Join();
    Frames(1);                 // the routine waited a frame
    chain.Add(b.To(1, 0.5f));  // not behind the join any more
    Frames(15);
    EXPECT_NEAR(b.value, 0.5f, 1e-3f);
    // And it is a sequence of its own.
    EXPECT_NEAR(chain.Duration(), 0.5f, 1e-6f);
}

TEST_F(TweenChainTest, SoundAndActionStepsFireOnceAtTheirTime) {
    // Beep and pulse at once; 0.04 s after the pulse ends, an action.
    auto& sign = NewTransform();
    engine::AudioClip beep;
    int calls = 0;
    Chain()
        .Sound(&beep)
        .Add(TransformTweens::LocalScale(sign, {1.25f, 1.25f, 1.25f}, 0.03f, Ease::Accelerate))
        .Join(0.04f)
        .Action([&calls] { ++calls; });

    Frames(1);
    ASSERT_EQ(world.Audio().Requests().size(), 1u);
    EXPECT_EQ(world.Audio().Requests()[0].clip, &beep);
    EXPECT_EQ(world.Audio().Requests()[0].volume, 1.0f);
    Frames(3);  // 0.067 s
    EXPECT_EQ(calls, 0);
    Frames(1);  // 0.083 s: past 0.07 s
    EXPECT_EQ(calls, 1);
    Frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(world.Audio().TotalPlayed(), 1);
}

TEST_F(TweenChainTest, WaitStepHoldsTheJoinedStepsBack) {
    Dial a;
    int calls = 0;
    Chain().Wait(0.5f).Join().Action([&calls] { ++calls; }).Add(a.To(1, 0.5f));
    Frames(29);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(a.writes, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(15);
    EXPECT_NEAR(a.value, 0.5f, 1e-3f);
}

TEST_F(TweenChainTest, StarsPopOneAfterAnother) {
    engine::Transform* stars[3] = {&NewTransform("s1"), &NewTransform("s2"), &NewTransform("s3")};
    auto chain = Chain();
    for (auto* s : stars) {
        s->SetLocalScale(Vec3::Zero());
        chain.Add(TransformTweens::LocalScale(*s, Vec3::One(), 1.0f, Ease::Bounce)).Join();
    }
    EXPECT_NEAR(chain.Duration(), 3.0f, 1e-6f);
    RunFor(1.0);
    EXPECT_FLOAT_EQ(stars[0]->LocalScale().x, 1.0f);
    EXPECT_NEAR(stars[1]->LocalScale().x, 0.0f, 1e-4f);
    RunFor(1.0);
    EXPECT_FLOAT_EQ(stars[1]->LocalScale().x, 1.0f);
    EXPECT_NEAR(stars[2]->LocalScale().x, 0.0f, 1e-4f);
    EXPECT_TRUE(tweens().IsRunning(chain.Handle()));
    RunFor(1.0);
    EXPECT_FLOAT_EQ(stars[2]->LocalScale().x, 1.0f);
    EXPECT_FALSE(tweens().IsRunning(chain.Handle()));
}

}  // namespace
