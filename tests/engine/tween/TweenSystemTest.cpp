/*
 * Follows tweens through their life: requested, begun on a later advance, written frame by frame,
 * then completed, killed, cleared or dropped because their target or owner died. Tests request
 * through the system or a chain, step frames at 60 a second and look at the value, the callback
 * counts and the number of active steps. Several destroy an object or change the system in
 * mid-run, so what is declared as a local and what is held by a pointer matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/TweenFixture.h"

namespace {

using engine::Ease;
using engine::TransformTweens;
using engine::TweenAction;
using engine::TweenHandle;
using testsupport::Dial;

class TweenSystemTest : public testsupport::TweenFixture {};

TEST_F(TweenSystemTest, TweenMovesFromItsValueWhenItBeginsToTheTarget) {
    Dial d;
    d.value = 4.0f;
    tweens().Start(d.To(8, 0.25f));
    d.value = 6.0f;  // changed after the request but before the tween began
    // 8 of 15 frames, counted from 6 and not from 4: 6 + 2 * 8 / 15 is about 7.07.
    Frames(8);
    EXPECT_GT(d.value, 6.0f);
    EXPECT_LT(d.value, 8.0f);
    Frames(6);  // 14 frames: not there yet
    EXPECT_LT(d.value, 8.0f);
    Frames(1);  // 0.25 s
    EXPECT_FLOAT_EQ(d.value, 8.0f);
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenSystemTest, TweensRunOnRealTimeAtTimeScaleZeroAndOnInactiveObjects) {
    auto& t = NewTransform();
    t.gameObject()->SetActive(false);
    // Scaled game time now stands still, so progress can come from real time alone.
    world.SetTimeScale(0.0f);
    tweens().Start(TransformTweens::LocalPositionY(t, 10, 0.5f, Ease::Linear));
    Frames(15);
    EXPECT_NEAR(t.LocalPosition().y, 5.0f, 1e-3f);
    Frames(15);
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 10.0f);
    EXPECT_EQ(world.Time().time, 0.0);  // game time stood still all along
}

// Requests made by game code during a frame count from that frame's time.
struct Requester : engine::Component {
    // Borrowed, and used without a null check, so it must be set before the first frame and
    // outlive the component.
    Dial* dial = nullptr;
    // Without this each frame would request a new tween that replaces the last one and starts over
    // from the current value.
    bool requested = false;
    void OnFrame() override {
        if (requested) return;
        requested = true;
        GetWorld().Tweens().Start(dial->To(1, 0.25f));
    }
};

TEST_F(TweenSystemTest, TimeOfARequestMadeInAFrameCountsFromThatFrame) {
    Dial d;
    scene().CreateObject("r")->AddComponent<Requester>()->dial = &d;
    Frames(1);  // requested and begun in this frame, nothing has passed yet
    EXPECT_NEAR(d.value, 0.0f, 1e-5f);
    Frames(14);
    EXPECT_LT(d.value, 1.0f);
    Frames(1);  // 15 frames after the request
    EXPECT_FLOAT_EQ(d.value, 1.0f);
}

TEST_F(TweenSystemTest, DestroyedTargetDropsItsTweenSilently) {
    auto* go = scene().CreateObject("card");
    auto& t = *go->transform();
    int completed = 0;
    Dial after;
    auto chain = Chain();
    chain.Add(TransformTweens::LocalScale(t, {2, 2, 2}, 1.0f, Ease::Smooth))
        .OnComplete([&completed] { ++completed; })
        .Join()
        .Add(after.To(1, 0.5f));
    Frames(10);
    // The object stays until the end of the next frame, so its tween is still in place when this
    // returns.
    scene().Destroy(go);
    Frames(1);                               // destroyed at the end of this frame
    auto reused = std::make_unique<Dial>();  // may take over the freed slot
    tweens().Start(reused->To(3, 0.1f));
    // 91 frames in all. The dropped step keeps its full second in the timeline, so the joined one
    // runs from frame 60 to frame 90.
    Frames(80);
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(reused->value, 3.0f);
    // The rest of the sequence still runs.
    EXPECT_FLOAT_EQ(after.value, 1.0f);
    EXPECT_EQ(tweens().ActiveCount(), 0u);

    // A plain object dying between frames.
    auto dial = std::make_unique<Dial>();
    TweenHandle h = tweens().Start(dial->To(1, 1.0f));
    Frames(1);
    // No one tells the system; it has to notice the dead target on its next advance.
    dial.reset();
    Frames(1);
    EXPECT_FALSE(tweens().IsRunning(h));
}

TEST_F(TweenSystemTest, OnCompleteRunsOnceWhenTheTweenReachesItsTarget) {
    Dial d;
    int calls = 0;
    float seen = -1.0f;
    tweens().Start(d.To(2, 0.5f), [&] {
        ++calls;
        // The final value must be written before the callback runs, or this would read slightly
        // less than 2.
        seen = d.value;
    });
    Frames(29);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(seen, 2.0f);
    Frames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenSystemTest, ActionBoundToAnOwnerIsSkippedOnceTheOwnerDied) {
    struct Counter : engine::Object {
        int calls = 0;
        void Count() { ++calls; }
    };
    // Held by pointer so that it can be destroyed while its actions still wait. Counter derives
    // from engine::Object, the base that an action's owner is tracked through.
    auto owner = std::make_unique<Counter>();
    int unboundCalls = 0;
    Dial d;
    Chain()
        .Add(d.To(1, 0.2f))
        .Join()
        .Action(TweenAction::Of<&Counter::Count>(*owner))
        .Action(TweenAction(*owner, [&unboundCalls] { ++unboundCalls; }));
    // 0.1 s, halfway to the join, so neither action has run when the owner goes.
    Frames(6);
    owner.reset();
    Frames(30);  // no use of the freed owner (checked by the sanitizer build)
    EXPECT_EQ(unboundCalls, 0);
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenSystemTest, ChainWithAnOwnerSkipsItsActionsOnceTheOwnerDied) {
    struct Menu : engine::Object {
        // Points at a counter outside the menu, so a call that did slip through could still be
        // seen after the menu is gone.
        int* calls = nullptr;
    };
    auto menu = std::make_unique<Menu>();
    int calls = 0;
    menu->calls = &calls;
    Dial alpha;
    // The lambdas keep this raw pointer, which dangles after the reset. The owner given to the
    // chain is what keeps both the completion and the action from using it.
    Menu* self = menu.get();
    engine::TweenChain(tweens(), *menu)
        .Add(alpha.To(0, 0.5f))
        .OnComplete([self] { ++*self->calls; })
        .Join()
        .Action([self] { ++*self->calls; });
    // A third of the fade. Its target, alpha, lives on, so it is the owner's death alone that must
    // silence the callbacks.
    Frames(10);
    menu.reset();  // e.g. the scene was reloaded during the fade
    Frames(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenSystemTest, ClearFromAnActionStopsTheAdvance) {
    Dial a, b;
    // The action empties the system while it is being advanced. The tween of a is due at the same
    // moment, right after the action, and must not begin from the cleared steps.
    Chain().Wait(0.1f).Join().Action([this] { tweens().Clear(); }).Add(a.To(1, 1.0f));
    tweens().Start(b.To(1, 1.0f));
    Frames(30);
    EXPECT_EQ(tweens().ActiveCount(), 0u);
    EXPECT_EQ(a.writes, 0);
}

TEST_F(TweenSystemTest, ActionsMayStartNewTweens) {
    // An action requesting a tween of its own: it counts from the action's time.
    Dial d, next;
    // The action runs at frame 30 and the new tween's time counts from there, though it writes
    // nothing in that frame: frame 45 is its half, frame 60 its end.
    Chain().Add(d.To(1, 0.5f)).Join().Action([this, &next] { tweens().Start(next.To(1, 0.5f)); });
    Frames(30);
    EXPECT_EQ(next.writes, 0);
    Frames(15);
    EXPECT_NEAR(next.value, 0.5f, 1e-3f);
    Frames(15);
    EXPECT_FLOAT_EQ(next.value, 1.0f);
}

TEST_F(TweenSystemTest, KillStopsATweenOrAWholeChainWithoutCompleting) {
    Dial a, b, c;
    int calls = 0;
    auto chain = Chain();
    chain.Add(a.To(1, 1.0f)).Join().Add(b.To(1, 1.0f)).OnComplete([&calls] { ++calls; });
    TweenHandle lone = tweens().Start(c.To(1, 1.0f));
    Frames(30);
    // A chain's handle covers the running step and the one still waiting behind the join, while a
    // handle from Start covers that tween alone.
    tweens().Kill(chain.Handle());
    tweens().Kill(lone);
    EXPECT_FALSE(tweens().IsRunning(chain.Handle()));
    EXPECT_FALSE(tweens().IsRunning(lone));
    // Killing must leave the value where it had got to, neither finishing the move nor undoing it.
    float aStopped = a.value;
    Frames(120);
    EXPECT_EQ(a.value, aStopped);
    EXPECT_EQ(b.writes, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenSystemTest, KillTweensOfStopsEveryTweenOfThatObjectOnly) {
    Dial a, b;
    tweens().Start(a.To(1, 1.0f));
    // A second property of the same object, so it does not replace the first and both are there to
    // be stopped.
    tweens().Start(a.OtherTo(1, 1.0f));
    TweenHandle kept = tweens().Start(b.To(1, 1.0f));
    Frames(1);
    tweens().KillTweensOf(a);
    EXPECT_EQ(tweens().ActiveCount(), 1u);
    EXPECT_TRUE(tweens().IsRunning(kept));
}

TEST_F(TweenSystemTest, HandlesOfEndedStepsStayEndedWhenTheirSlotIsReused) {
    Dial d;
    TweenHandle first = tweens().Start(d.To(1, 0.1f));
    Frames(10);
    EXPECT_FALSE(tweens().IsRunning(first));
    TweenHandle second = tweens().Start(d.To(2, 0.1f));
    // As the index is the same again, the old handle can be told from the new one only by
    // something else it carries.
    EXPECT_EQ(second.index, first.index);  // the pool reuses the slot
    EXPECT_FALSE(tweens().IsRunning(first));
    EXPECT_TRUE(tweens().IsRunning(second));
    EXPECT_FALSE(tweens().IsRunning(TweenHandle{}));
}

TEST_F(TweenSystemTest, ClearDropsEverythingWithoutRunningActions) {
    Dial d;
    int calls = 0;
    TweenHandle h = tweens().Start(d.To(1, 0.5f), [&calls] { ++calls; });
    Chain().Wait(0.1f).Join().Action([&calls] { ++calls; });
    // One frame lets the first tween begin, so Clear meets a running step as well as one waiting
    // behind a join.
    Frames(1);
    tweens().Clear();
    EXPECT_FALSE(tweens().IsRunning(h));
    Frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens().ActiveCount(), 0u);
    // Still usable afterwards.
    tweens().Start(d.To(5, 0.1f));
    Frames(6);
    EXPECT_FLOAT_EQ(d.value, 5.0f);
}

TEST_F(TweenSystemTest, RequestWithoutTargetIsAWaitThatDoesNothing) {
    engine::TweenProperty<float> nothing;  // no target, no accessors
    int calls = 0;
    // The step still takes its 0.5 s, so the joined action comes at frame 30; the accessors are
    // unset and must not be called.
    Chain().Add({nothing, 1.0f, 0.5f, Ease::Linear}).Join().Action([&calls] { ++calls; });
    Frames(30);
    EXPECT_EQ(calls, 1);
}

}  // namespace
