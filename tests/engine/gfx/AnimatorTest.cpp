/*
 * Exercises the parameter store of a single Animator component created in a real scene. Names turn
 * into integer ids through StringToHash, and values written by id or by name must be readable
 * through the other form. Triggers are checked separately, since they carry both a set flag and a
 * running count.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/world/World.h"

namespace {

using engine::Animator;

class AnimatorTest : public ::testing::Test {
  protected:
    engine::ManualClock clock;
    engine::World world{clock};
    // Members initialise in declaration order, so clock and world must stay above this line, which
    // already uses both.
    Animator* animator = world.GetScene().CreateObject("chef")->AddComponent<Animator>();
};

TEST_F(AnimatorTest, HashesAreStableAndTellNamesApart) {
    const int velocity = Animator::StringToHash("velocity");
    EXPECT_EQ(Animator::StringToHash("velocity"), velocity);
    EXPECT_NE(Animator::StringToHash("isChopping"), Animator::StringToHash("isCleaning"));
    EXPECT_NE(Animator::StringToHash("hasPickup"), Animator::StringToHash("haspickup"));
    EXPECT_EQ(Animator::HashName(velocity), "velocity");
}

TEST_F(AnimatorTest, ParametersReadBackByIdAndByNameAndStartAtZero) {
    const int velocity = Animator::StringToHash("velocity");
    const int chopping = Animator::StringToHash("isChopping");
    EXPECT_EQ(animator->GetFloat(velocity), 0.0f);
    EXPECT_FALSE(animator->GetBool(chopping));
    // The two reads above returned defaults without creating the parameter.
    EXPECT_FALSE(animator->HasParameter(velocity));

    animator->SetFloat(velocity, 0.25f);
    animator->SetBool("isChopping", true);
    animator->SetInteger("combo", 3);
    EXPECT_EQ(animator->GetFloat("velocity"), 0.25f);
    EXPECT_TRUE(animator->GetBool(chopping));
    EXPECT_EQ(animator->GetInteger(Animator::StringToHash("combo")), 3);

    animator->SetBool(chopping, false);
    EXPECT_FALSE(animator->GetBool("isChopping"));
    // The three entries are velocity, isChopping and combo; the second write to isChopping went
    // through its id.
    EXPECT_EQ(animator->Parameters().size(), 3u);  // rewriting a parameter does not add one
}

TEST_F(AnimatorTest, TriggersStaySetUntilConsumedAndCountEveryFire) {
    const int open = Animator::StringToHash("Open");
    EXPECT_FALSE(animator->ConsumeTrigger(open));

    animator->SetTrigger(open);
    animator->SetTrigger("Open");
    EXPECT_TRUE(animator->IsTriggerSet(open));
    EXPECT_EQ(animator->TriggerCount(open), 2);
    EXPECT_TRUE(animator->ConsumeTrigger(open));
    EXPECT_FALSE(animator->ConsumeTrigger(open));  // once per set
    // Consuming clears the flag but not the count.
    EXPECT_EQ(animator->TriggerCount(open), 2);

    animator->SetTrigger(open);
    animator->ResetTrigger(open);
    EXPECT_FALSE(animator->IsTriggerSet(open));
    // Two earlier fires plus this one give 3, and the reset takes nothing back.
    EXPECT_EQ(animator->TriggerCount(open), 3);
}

}  // namespace
