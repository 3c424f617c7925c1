/*
 * Checks asynchronous tasks that wait on real time, await one another, fail, or lose their object.
 * A component's tasks write tags to a shared trace as they finish, and the tests run the world for
 * set times and compare the trace. A task starts when it is called and runs on even if the
 * returned Task is dropped.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/WorldFixture.h"

namespace {

using engine::Delay;
using engine::Task;

std::vector<std::string> g_trace;

struct Async : engine::Component {
    // The tag is taken by value so that the coroutine keeps its own copy; a reference to the
    // caller's temporary would dangle after the first wait.
    Task Wait(int ms, std::string tag) {
        co_await Delay{ms};
        g_trace.push_back(tag);
    }
    Task Chain() {
        co_await Wait(1000, "first");
        co_await Wait(500, "second");
        g_trace.push_back("chain done");
    }
    Task FailsAfter(int ms) {
        co_await Delay{ms};
        throw std::runtime_error("kitchen on fire");
    }
    Task ChainWithFailure() {
        co_await FailsAfter(100);
        g_trace.push_back("after failure");  // must not run
    }
};

class TaskTest : public testsupport::WorldFixture {
protected:
    TaskTest() { g_trace.clear(); }
    Async* async = scene().CreateObject("a")->AddComponent<Async>();
};

TEST_F(TaskTest, DelayCompletesOnRealTimeAlsoAtTimeScaleZero) {
    world.SetTimeScale(0.0f);
    Task t = async->Wait(1000, "done");
    RunFor(0.98);
    EXPECT_TRUE(g_trace.empty());
    // Reaches 1.03 seconds in all, just past the delay of 1000 ms.
    RunFor(0.05);
    EXPECT_EQ(g_trace, std::vector<std::string>{"done"});
    EXPECT_TRUE(t.IsCompleted());
}

TEST_F(TaskTest, AwaitingTasksChainsThemInOrder) {
    Task t = async->Chain();
    RunFor(1.0);
    EXPECT_EQ(g_trace, std::vector<std::string>{"first"});
    RunFor(0.5);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"first", "second", "chain done"}));
}

TEST_F(TaskTest, AFailureIsLoggedAndEndsTheChain) {
    async->ChainWithFailure();  // not kept: runs on by itself
    RunFor(0.5);
    EXPECT_EQ(log.Count("Async routine failed: kitchen on fire"), 1);
    EXPECT_TRUE(g_trace.empty());
    EXPECT_EQ(world.Tasks().PendingCount(), 0u);
}

TEST_F(TaskTest, TaskOfADestroyedObjectIsDroppedAtItsNextResume) {
    async->Chain();
    RunFor(0.5);
    // Halfway through the first delay; the 2 seconds that follow go past its end, where the task
    // is dropped without writing its tag.
    scene().Destroy(async->gameObject());
    RunFor(2.0);
    EXPECT_TRUE(g_trace.empty());
    EXPECT_EQ(world.Tasks().PendingCount(), 0u);
}

}  // namespace
