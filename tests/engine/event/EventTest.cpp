/*
 * Checks call order, removal and changes made during a raise for engine::Event<int>. The handlers
 * append their name and the raised value to one shared global list, and each test compares that
 * list with the calls it expects. The fixture empties the list first, because it outlives every
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/Event.h"

namespace {

std::vector<std::string> g_calls;

struct Listener {
    std::string name;
    engine::Event<int>* source = nullptr;
    Listener* other = nullptr;
    void Handle(int v) { g_calls.push_back(name + std::to_string(v)); }
    void HandleAndRemoveOther(int v) {
        g_calls.push_back(name + std::to_string(v));
        source->Remove<&Listener::Handle>(other);
    }
    void HandleAndAddOther(int v) {
        g_calls.push_back(name + std::to_string(v));
        source->Add<&Listener::Handle>(other);
    }
};

void StaticHandler(int v) { g_calls.push_back("static" + std::to_string(v)); }

class EventTest : public ::testing::Test {
protected:
    EventTest() { g_calls.clear(); }
    engine::Event<int> ev;
    Listener a{"a"}, b{"b"};
};

TEST_F(EventTest, HandlersRunInSubscriptionOrderAndRaisingWithoutHandlersDoesNothing) {
    // A handler called here would leave an entry ahead of "b1" in the final comparison.
    ev.Raise(0);
    ev.Add<&Listener::Handle>(&b);
    ev.Add<&StaticHandler>();
    ev.Add<&Listener::Handle>(&a);
    ev.Raise(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b1", "static1", "a1"}));
}

TEST_F(EventTest, RemoveUndoesAddForTheSameObjectAndMember) {
    ev.Add<&Listener::Handle>(&a);
    ev.Add<&Listener::Handle>(&b);
    ev.Remove<&Listener::Handle>(&a);
    // A subscription is matched by object and member together, so b's Handle entry survives the
    // removal of a different member.
    ev.Remove<&Listener::HandleAndAddOther>(&b);  // never added: no effect
    ev.Raise(2);
    EXPECT_EQ(g_calls, std::vector<std::string>{"b2"});
    ev.Remove<&Listener::Handle>(&b);
    EXPECT_TRUE(ev.Empty());
}

TEST_F(EventTest, RaiseUsesTheListAsItStoodWhenRaised) {
    a.source = &ev;
    a.other = &b;
    ev.Add<&Listener::HandleAndRemoveOther>(&a);
    ev.Add<&Listener::Handle>(&b);
    ev.Raise(3);  // b was removed during the raise but still runs this time
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a3", "b3"}));
    g_calls.clear();
    ev.Raise(4);
    EXPECT_EQ(g_calls, std::vector<std::string>{"a4"});

    engine::Event<int> adder;
    // This listener points at its own event, adder, because the handler subscribes b to whatever
    // source names.
    Listener c{"c", &adder, &b};
    adder.Add<&Listener::HandleAndAddOther>(&c);
    g_calls.clear();
    adder.Raise(5);  // b added during the raise runs from the next raise on
    EXPECT_EQ(g_calls, std::vector<std::string>{"c5"});
}

}  // namespace
