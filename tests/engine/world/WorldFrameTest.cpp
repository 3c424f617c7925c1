/*
 * Steps an engine world by hand and checks what a frame does: the order of its callbacks, when a
 * requested scene change takes place, which requests are refused, and how the time scale treats
 * the two clocks. The components record into static state, a list of labels and a class-wide
 * event. That state outlives any single world or scene, so the tests clear it or count it around
 * the steps they measure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "tests/support/WorldFixture.h"

namespace {

std::vector<std::string> g_order;

// Each callback and coroutine appends its own label, so the order of the list is the order of the
// calls.
struct FrameProbe : engine::Component {
    engine::Wait shortWait{0.001f};
    void OnFirstFrame() override { g_order.push_back("first"); }
    void OnFrame() override { g_order.push_back("frame"); }
    void OnPhysicsStep() override { g_order.push_back("physics"); }
    void OnAfterFrame() override { g_order.push_back("after"); }
    engine::Routine Stepper() {
        // Waits before it logs, so an entry marks a resumption and not the start of the routine.
        for (;;) {
            co_await engine::NextFrame{};
            g_order.push_back("routine");
        }
    }
    engine::Task Async() {
        for (;;) {
            co_await engine::Delay{1};
            g_order.push_back("async");
        }
    }
};

// The event is static while its handlers are bound to instances, so each instance has to detach on
// disable or its entry would outlive it.
struct ClassWideSubscriber : engine::Component {
    static inline engine::Event<> OnSomething;
    void OnEnable() override { OnSomething.Add<&ClassWideSubscriber::Handle>(this); }
    void OnDisable() override { OnSomething.Remove<&ClassWideSubscriber::Handle>(this); }
    void Handle() {}
};

class WorldFrameTest : public testsupport::WorldFixture {};

TEST_F(WorldFrameTest, OneFrameRunsItsStepsInTheDocumentedOrder) {
    world.SetFixedDeltaTime(1.0f / 60.0f);
    auto* probe = scene().CreateObject("probe")->AddComponent<FrameProbe>();
    Step();  // first frame: the routine and task start afterwards
    probe->StartRoutine(probe->Stepper());
    engine::Task t = probe->Async();
    // Drops what the first frame logged, so the comparison covers exactly one later frame.
    g_order.clear();
    Step();
    EXPECT_EQ(g_order, (std::vector<std::string>{"physics", "frame", "routine", "async", "after"}));
}

TEST_F(WorldFrameTest, SceneReloadLeavesClassWideEventsWithoutOldHandlers) {
    int builds = 0;
    world.SetBuildList({{"kitchen",
                         [&builds](engine::Scene& s) {
                             ++builds;
                             s.CreateObject("sub")->AddComponent<ClassWideSubscriber>();
                             return true;
                         }},
                        {"empty", [](engine::Scene&) { return true; }}});
    ASSERT_TRUE(world.LoadSceneNow("kitchen"));
    EXPECT_EQ(ClassWideSubscriber::OnSomething.Count(), 1u);
    // The request is only queued here; the builder runs again during the next step, which takes
    // the count from 1 to 2.
    world.LoadScene(world.GetScene().BuildIndex());  // reload at the end of the frame
    Step();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(ClassWideSubscriber::OnSomething.Count(), 1u);  // old one detached on disable
    ASSERT_TRUE(world.LoadSceneNow("empty"));
    EXPECT_EQ(ClassWideSubscriber::OnSomething.Count(), 0u);
}

TEST_F(WorldFrameTest, SceneNamesOutsideTheBuildListAreRefused) {
    world.SetBuildList({{"kitchen", [](engine::Scene&) { return true; }}});
    EXPECT_FALSE(world.LoadScene("../../etc/passwd"));
    // The list has one entry, so index 0 is the only valid one. Neither refusal may leave a load
    // pending.
    EXPECT_FALSE(world.LoadScene(5));
    EXPECT_FALSE(world.HasPendingLoad());
    EXPECT_EQ(log.Count("[SceneManager] Scene '../../etc/passwd' is not in the build list; nothing was loaded"), 1);
}

TEST_F(WorldFrameTest, TimeScaleStopsGameTimeButNotRealTime) {
    world.SetTimeScale(0.0f);
    RunFor(1.0);
    // Exact, because nothing may be added at scale zero; the later checks allow for rounding in
    // the summed frame times.
    EXPECT_DOUBLE_EQ(world.Time().time, 0.0);
    EXPECT_NEAR(world.Time().realTime, 1.0, 1e-9);
    world.SetTimeScale(1.0f);
    RunFor(0.5);
    EXPECT_NEAR(world.Time().time, 0.5, 1e-6);
}

}  // namespace
