/*
 * Checks how Singleton finds, creates and reports its instance, using a small Pantry component and
 * the log captured by the world fixture.
 */
#include <gtest/gtest.h>

#include "game/core/Singleton.h"
#include "tests/support/WorldFixture.h"

namespace {

struct Pantry : Tamberlo::Core::Singleton<Pantry> {
    // The namespaces are there on purpose: the object name and the log messages must show only
    // Pantry.
    static constexpr const char* kTypeName = "Stovenic::Managers::Pantry";
};

class SingletonTest : public testsupport::WorldFixture {};

TEST_F(SingletonTest, MissingInstanceIsCreatedWithAWarning) {
    Pantry* made = Pantry::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->Name(), "_Pantry");
    EXPECT_EQ(log.Count("[Singleton] There is no instance of Pantry in the scene. Creating one now"), 1);
    EXPECT_EQ(Pantry::Instance(), made);
    // The second access finds the created instance, so it adds no further warning.
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(SingletonTest, TwoInstancesGiveOneErrorAtFirstAccessAndTheFirstIsUsed) {
    Pantry* first = scene().CreateObject("a")->AddComponent<Pantry>();
    scene().CreateObject("b")->AddComponent<Pantry>();
    EXPECT_EQ(Pantry::Instance(), first);
    EXPECT_EQ(Pantry::Instance(), first);
    EXPECT_EQ(log.Count("[Singleton] There is more than one Pantry in the scene."), 1);
}

TEST_F(SingletonTest, ADestroyedInstanceCountsAsAbsent) {
    Pantry* first = scene().CreateObject("a")->AddComponent<Pantry>();
    EXPECT_EQ(Pantry::Instance(), first);
    scene().Destroy(first->gameObject());
    Step();
    Pantry* second = scene().CreateObject("b")->AddComponent<Pantry>();
    // The lookup must not hold on to the destroyed first instance, nor create a third.
    EXPECT_EQ(Pantry::Instance(), second);
}

}  // namespace
