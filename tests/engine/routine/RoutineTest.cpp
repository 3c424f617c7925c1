/*
 * Checks how coroutines started on a component run, wait, stop and fail. StartRoutine runs the
 * first step at once; after that the world's frames resume the routine when its awaited frame,
 * game time or physics step has come. The test components count or note their resumes, and the
 * tests step the world and compare. Stopping goes through the handle that StartRoutine returns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/WorldFixture.h"

namespace {

using engine::Routine;

struct Waiter : engine::Component {
    // A member rather than a temporary, so that one wait object is awaited again and again.
    engine::Wait oneSecond{1.0f};
    std::vector<double> resumedAt;  // game time of each resume
    int steps = 0;

    Routine EverySecond(int times) {
        for (int i = 0; i < times; ++i) {
            co_await oneSecond;
            resumedAt.push_back(Time().time);
        }
    }
    Routine CountFrames() {
        for (;;) {
            ++steps;
            co_await engine::NextFrame{};
        }
    }
    // Takes a pointer because the first step runs inside StartRoutine, before the caller's handle
    // is assigned. *self may therefore be read only after the first wait.
    Routine StopsItself(engine::RoutineHandle* self) {
        ++steps;
        co_await engine::NextFrame{};
        ++steps;
        StopRoutine(*self);
        co_await engine::NextFrame{};
        ++steps;  // never reached
    }
    Routine Throws() {
        co_await engine::NextFrame{};
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public testsupport::WorldFixture {
protected:
    Waiter* waiter = scene().CreateObject("w")->AddComponent<Waiter>();
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndLaterStepsOncePerFrame) {
    waiter->StartRoutine(waiter->CountFrames());
    EXPECT_EQ(waiter->steps, 1);
    Step();
    EXPECT_EQ(waiter->steps, 2);
    Step();
    EXPECT_EQ(waiter->steps, 3);
}

TEST_F(RoutineTest, StopIsIdempotentAndAStoppedRoutineNeverResumes) {
    auto h = waiter->StartRoutine(waiter->CountFrames());
    Step();
    waiter->StopRoutine(h);
    waiter->StopRoutine(h);
    Step();
    Step();
    EXPECT_EQ(waiter->steps, 2);
    EXPECT_FALSE(world.Routines().IsRunning(h));
    // A handle of a stopped routine does not stop a later routine that reuses its slot.
    auto h2 = waiter->StartRoutine(waiter->CountFrames());
    // The old handle must not match the new routine, even if both have used the same slot.
    waiter->StopRoutine(h);
    Step();
    EXPECT_TRUE(world.Routines().IsRunning(h2));
}

TEST_F(RoutineTest, RoutineMayStopItselfFromInside) {
    engine::RoutineHandle h;
    h = waiter->StartRoutine(waiter->StopsItself(&h));
    for (int i = 0; i < 4; ++i) Step();
    EXPECT_EQ(waiter->steps, 2);
}

TEST_F(RoutineTest, WaitStandsStillAtTimeScaleZeroAndResumesWithItsRemainder) {
    waiter->StartRoutine(waiter->EverySecond(2));
    RunFor(0.5);
    world.SetTimeScale(0.0f);
    RunFor(3.0);
    EXPECT_TRUE(waiter->resumedAt.empty());
    world.SetTimeScale(1.0f);
    // Game time is now 0.5 + 0.45 = 0.95, as the 3 seconds at scale zero add nothing. The next 0.1
    // passes the full second.
    RunFor(0.45);
    EXPECT_TRUE(waiter->resumedAt.empty());
    RunFor(0.1);
    ASSERT_EQ(waiter->resumedAt.size(), 1u);
    // A routine resumes on a frame, so it may be late by up to one frame of 1/60 second.
    EXPECT_NEAR(waiter->resumedAt[0], 1.0, 1.0 / 60 + 1e-9);
    RunFor(1.0);
    EXPECT_EQ(waiter->resumedAt.size(), 2u);  // the same wait object serves again
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
    waiter->StartRoutine(waiter->CountFrames());
    waiter->gameObject()->SetActive(false);
    waiter->gameObject()->SetActive(true);
    Step();
    // The one step is the one run inside StartRoutine; switching the object on again does not
    // revive the routine.
    EXPECT_EQ(waiter->steps, 1);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
    waiter->StartRoutine(waiter->Throws());
    Step();
    // The exception is thrown in the first frame; the second shows that the failure is not logged
    // again.
    Step();
    EXPECT_EQ(log.Count("Routine failed: boom"), 1);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

struct PhysicsWaiter : engine::Component {
    int physicsSteps = 0;
    bool resumed = false;
    // Starts at -1, a value no real count can have, so a routine that never resumed cannot pass
    // for one.
    int stepsSeenAtResume = -1;
    void OnPhysicsStep() override { ++physicsSteps; }
    Routine AfterPhysics() {
        co_await engine::NextPhysicsStep{};
        resumed = true;
        stepsSeenAtResume = physicsSteps;
    }
};

TEST_F(RoutineTest, NextPhysicsStepResumesRightAfterTheNextStep) {
    auto* p = scene().CreateObject("p")->AddComponent<PhysicsWaiter>();
    Step();  // first frame
    p->StartRoutine(p->AfterPhysics());
    // Read after the start, so the expected value is exactly one more. The loop then steps whole
    // frames, since a frame need not contain a physics step.
    int before = p->physicsSteps;
    while (!p->resumed) Step();
    EXPECT_EQ(p->stepsSeenAtResume, before + 1);
}

}  // namespace
