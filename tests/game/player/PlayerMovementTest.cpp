/*
 * Checks how the stick moves the chefs: walking, turning, dashing, and what happens when control
 * moves to the other chef. The stick's deflection goes through the settings "h" and "v", which
 * both chefs read every frame, but only the active one walks. Within a frame the physics runs
 * before that read, so a new deflection moves the body one step later, and tests allow at least
 * two steps. Walking speed is always 5, whereas the velocity shown to the animation is the square
 * of the deflection. Exact frame counts rest on frames of 1/64 s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Joystick.h"
#include "game/player/JoystickSettingsWriter.h"
#include "tests/support/ChefFixture.h"

namespace {

using testsupport::ChefFixture;
using testsupport::Interactable;
using testsupport::IPickable;
using testsupport::kFrame;
using testsupport::PlayerController;

// Speeds and positions come out of float sums over many steps.
constexpr float kTolerance = 1e-3f;

class PlayerMovementTest : public ChefFixture {
  protected:
    // A stick on its own object whose writes the avatars read.
    engine::Joystick* AddStick() {
        engine::GameObject* go = scene().CreateObject("Stick");
        auto* stick = go->AddComponent<engine::Joystick>();
        // No stick is assigned, so the writer listens to the one on its own object. Both
        // components must therefore share this object.
        go->AddComponent<Stovenic::Player::JoystickSettingsWriter>();
        return stick;
    }
    void FaceAlong(const testsupport::Chef& chef, engine::Vec3 direction) {
        chef.object->transform()->SetRotation(engine::Quat::LookRotation(direction));
    }
};

TEST_F(PlayerMovementTest, HalfStickWalksTheActiveChefAtFullSpeedWithVelocityAQuarter) {
    engine::Joystick* stick = AddStick();
    Start();
    EnableGameplay();
    stick->DragValue({0.5f, 0.0f});
    StepFrames(2);  // the chefs read the stick in one frame; the next physics step walks

    const float startX = chef1.Position().x;
    RunSeconds(1.0f);

    // One second at 5 units per second, although the stick is only halfway. Just the animation
    // value shows the half deflection, as 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(chef1.Position().x - startX, 5.0f, kTolerance);
    EXPECT_NEAR(chef1.FlatVelocity().Length(), 5.0f, kTolerance);
    EXPECT_FLOAT_EQ(chef1.Velocity(), 0.25f);
    EXPECT_GT(log.Count("0.5  0"), 0);
}

TEST_F(PlayerMovementTest, EveryDeflectionWalksAtFiveAlongWorldAxesWhileVelocityIsTheSquare) {
    struct Case {
        float h, v;
        // The deflection scaled to length one. The stick (0.3, 0.4) has length 0.5, which gives
        // (0.6, 0.8) as the direction and 0.25 as the velocity parameter.
        engine::Vec3 direction;
        float velocityParameter;
    };
    const Case cases[] = {
        {1.0f, 0.0f, {1.0f, 0.0f, 0.0f}, 1.0f},
        {0.0f, -1.0f, {0.0f, 0.0f, -1.0f}, 1.0f},
        {0.3f, 0.4f, {0.6f, 0.0f, 0.8f}, 0.25f},
        {-0.1f, 0.0f, {-1.0f, 0.0f, 0.0f}, 0.01f},
    };
    Start();
    EnableGameplay();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick " << c.h << ", " << c.v);
        SetStick(c.h, c.v);
        // One step to read the stick, one for the physics to use it and one to spare, so the speed
        // of the previous case is gone.
        StepFrames(3);
        const engine::Vec3 velocity = chef1.FlatVelocity();
        EXPECT_NEAR(velocity.x, 5.0f * c.direction.x, kTolerance);
        EXPECT_NEAR(velocity.z, 5.0f * c.direction.z, kTolerance);
        EXPECT_NEAR(chef1.Velocity(), c.velocityParameter, 1e-6f);
    }
}

TEST_F(PlayerMovementTest, ReleaseStopsTheChefAtTheFirstStepAfterItsReadWithoutSliding) {
    engine::Joystick* stick = AddStick();
    Start();
    EnableGameplay();
    stick->DragValue({0.0f, 1.0f});
    RunSeconds(0.5f);
    ASSERT_NEAR(chef1.FlatVelocity().z, 5.0f, kTolerance);

    stick->Release();
    EXPECT_EQ(world.GetSettings().GetFloat("h", -1.0f), 0.0f);
    EXPECT_EQ(world.GetSettings().GetFloat("v", -1.0f), 0.0f);
    Step(kFrame);  // physics runs before the chefs read the zeros in this frame
    EXPECT_EQ(PlayerController::v, 0.0f);
    // The first physics step that sees the zeros. The velocity is set to zero rather than damped,
    // so the comparison can be exact.
    Step(kFrame);
    EXPECT_EQ(chef1.FlatVelocity().Length(), 0.0f);
    const engine::Vec3 stopped = chef1.Position();
    RunSeconds(0.5f);
    EXPECT_NEAR((chef1.Position() - stopped).Length(), 0.0f, 1e-5f);
}

TEST_F(PlayerMovementTest, OnlyTheActiveChefMovesWhileBothReadTheStick) {
    Start();
    EnableGameplay();
    SetStick(0.0f, 1.0f);
    const engine::Vec3 secondStart = chef2.Position();
    RunSeconds(1.0f);

    // Both chefs hold the same input direction, so the difference in movement comes from the
    // active state alone.
    EXPECT_EQ(chef1.controller->InputDirection().z, 1.0f);
    EXPECT_EQ(chef2.controller->InputDirection().z, 1.0f);
    EXPECT_NEAR(chef1.FlatVelocity().z, 5.0f, kTolerance);
    EXPECT_NEAR(chef2.Flat(chef2.Position() - secondStart).Length(), 0.0f, 1e-5f);
    EXPECT_EQ(chef2.Velocity(), 0.0f);
    // Every chef reads every frame, so the line comes twice a frame.
    EXPECT_EQ(log.Count("0  1"), 2 * 64);
}

TEST_F(PlayerMovementTest, StoredValuesFromEarlierAreInputUntilTheStickWrites) {
    SetStick(-1.0f, 0.0f);  // left over from an earlier run
    engine::Joystick* stick = AddStick();
    Start();
    EnableGameplay();
    StepFrames(3);
    EXPECT_NEAR(chef1.FlatVelocity().x, -5.0f, kTolerance);

    // A drag to the centre also counts as a write and replaces the leftover -1 with zeros. Until
    // then nothing had touched the stored value.
    stick->DragValue({0.0f, 0.0f});
    StepFrames(3);
    EXPECT_EQ(chef1.FlatVelocity().Length(), 0.0f);
}

TEST_F(PlayerMovementTest, TheChefTurnsTowardsTheStickAndKeepsItsFacingWhenReleased) {
    Start();
    EnableGameplay();
    FaceAlong(chef1, {0.0f, 0.0f, 1.0f});
    SetStick(1.0f, 0.0f);
    Step(kFrame);  // read
    Step(kFrame);  // the first turning step goes 15/64 of the way
    const engine::Vec3 afterOne = chef1.object->transform()->Forward();
    // A partial turn from +Z towards +X leaves both components positive, whereas a turn made in
    // one go would bring z down to zero.
    EXPECT_GT(afterOne.x, 0.0f);
    EXPECT_GT(afterOne.z, 0.0f);
    RunSeconds(1.0f);
    EXPECT_NEAR(chef1.object->transform()->Forward().x, 1.0f, 1e-4f);

    SetStick(0.0f, 0.0f);
    // Lets the zeros be read and used before the facing is recorded, as the chef could still turn
    // during the first of these steps.
    StepFrames(2);
    const engine::Quat facing = chef1.object->transform()->Rotation();
    RunSeconds(0.5f);
    const engine::Quat now = chef1.object->transform()->Rotation();
    // Compared exactly, because an idle stick gives no direction and the rotation must not be
    // touched at all.
    EXPECT_EQ(now.y, facing.y);
    EXPECT_EQ(now.w, facing.w);
}

TEST_F(PlayerMovementTest, DashWithTheStickIdlePushesAlongTheFacingAndKeepsItsSpeed) {
    Start();
    EnableGameplay();
    FaceAlong(chef1, {1.0f, 0.0f, 0.0f});
    StepFrames(2);

    Perform("Dash");
    StepListening();
    // 900 N over one 1/64 s step on a body of mass 1.
    const float pushed = 900.0f * kFrame;
    ASSERT_TRUE(chef1.controller->IsDashing());
    // The push adds 900 / 64 = 14.0625 units per second to a body at rest.
    EXPECT_NEAR(chef1.FlatVelocity().x, pushed, kTolerance);
    EXPECT_EQ(chef1.dashParticle->PlayCount(), 1);
    EXPECT_EQ(SoundCount(dashClip), 1);

    int windowSteps = 0;
    while (chef1.controller->IsDashing()) {
        const engine::Vec3 velocity = chef1.FlatVelocity();
        EXPECT_NEAR(velocity.Length(), pushed, kTolerance);
        EXPECT_NEAR(velocity.x, pushed, kTolerance);
        Step(kFrame);
        ++windowSteps;
        // Ends the test if the dash never finishes, instead of looping forever.
        ASSERT_LT(windowSteps, 64);
    }
    // 0.17 s of 1/64 s frames: the window ends in the 11th frame after it began.
    EXPECT_EQ(windowSteps, 11);
    // With the window over, this step returns to normal walking, and an idle stick means a speed
    // of zero.
    Step(kFrame);
    EXPECT_EQ(chef1.FlatVelocity().Length(), 0.0f);
}

TEST_F(PlayerMovementTest, TheStickSteersADashWithoutChangingItsSpeed) {
    Start();
    EnableGameplay();
    FaceAlong(chef1, {1.0f, 0.0f, 0.0f});
    SetStick(1.0f, 0.0f);
    StepFrames(2);
    Perform("Dash");
    Step(kFrame);
    const float speed = chef1.FlatVelocity().Length();
    // The push adds to the current velocity, so 5 + 14.0625 = 19.0625.
    EXPECT_NEAR(speed, 5.0f + 900.0f * kFrame, kTolerance);  // walking plus the push

    SetStick(0.0f, 1.0f);
    // One step reads the new direction and the next ones apply it. Three steps are well inside the
    // window of 11 frames.
    StepFrames(3);
    ASSERT_TRUE(chef1.controller->IsDashing());
    // The whole speed now points along +Z, so steering turns the velocity and does not add to it.
    EXPECT_NEAR(chef1.FlatVelocity().z, speed, kTolerance);
}

TEST_F(PlayerMovementTest, PressesDuringADashOrItsCooldownAreIgnored) {
    Start();
    EnableGameplay();
    Perform("Dash");
    Step(kFrame);
    const float pushed = chef1.FlatVelocity().Length();

    Perform("Dash");  // during the window
    Step(kFrame);
    EXPECT_EQ(chef1.dashParticle->PlayCount(), 1);
    // A second push would have doubled the speed to about 28.
    EXPECT_NEAR(chef1.FlatVelocity().Length(), pushed, kTolerance);

    while (chef1.controller->IsDashing()) Step(kFrame);
    ASSERT_FALSE(chef1.controller->IsDashingPossible());
    Perform("Dash");  // during the cooldown
    Step(kFrame);
    EXPECT_EQ(chef1.dashParticle->PlayCount(), 1);

    // Starts at one because the step after the ignored press already belongs to the cooldown.
    int cooldownFrames = 1;
    while (!chef1.controller->IsDashingPossible()) {
        Step(kFrame);
        // The check also advances the counter. 0.07 * 64 = 4.48, so the cooldown is over in the
        // fifth frame.
        ASSERT_LT(++cooldownFrames, 64);
    }
    // 0.07 s: five frames of 1/64 s.
    EXPECT_EQ(cooldownFrames, 5);
    Perform("Dash");
    Step(kFrame);
    EXPECT_EQ(chef1.dashParticle->PlayCount(), 2);
    EXPECT_TRUE(chef1.controller->IsDashing());
}

TEST_F(PlayerMovementTest, SwitchingDuringADashLeavesTheFirstChefUnsteeredAndReadyAgain) {
    Start();
    EnableGameplay();
    FaceAlong(chef1, {1.0f, 0.0f, 0.0f});
    Perform("Dash");
    Step(kFrame);
    ASSERT_TRUE(chef1.controller->IsDashing());
    // Called directly on the controller, so the switch happens at once and the first chef has no
    // further frame as the active one.
    input->HandleSwitchAvater();
    SetStick(0.0f, 1.0f);
    StepFrames(4);

    // The stick now walks the second chef; the first one's body keeps what it had.
    EXPECT_NEAR(chef2.FlatVelocity().z, 5.0f, kTolerance);
    EXPECT_NEAR(chef1.FlatVelocity().z, 0.0f, 1e-4f);
    // More than walking speed, so the body still has the push of about 14 and was not set back to
    // walking.
    EXPECT_GT(chef1.FlatVelocity().x, 5.0f);
    EXPECT_EQ(chef1.Velocity(), 0.0f);

    // Longer than the window and the cooldown together, 0.17 + 0.07 = 0.24 s. Both have to run out
    // although this chef is no longer active.
    RunSeconds(0.3f);
    EXPECT_FALSE(chef1.controller->IsDashing());
    EXPECT_TRUE(chef1.controller->IsDashingPossible());
}

TEST_F(PlayerMovementTest, ADashCutShortByDeactivatingTheObjectCanStillDashLater) {
    Start();
    EnableGameplay();
    Perform("Dash");
    Step(kFrame);
    ASSERT_TRUE(chef1.controller->IsDashing());
    // The object goes inactive in the middle of the window, so the dash cannot end in the usual
    // way and its state has to be restored by other means. Otherwise the chef could never dash
    // again.
    chef1.object->SetActive(false);
    RunSeconds(0.5f);
    chef1.object->SetActive(true);
    // Makes the first chef active again, so that it hears the dash below. No step is run before
    // the check, so the chef has to be ready already.
    EnableGameplay();
    EXPECT_TRUE(chef1.controller->IsDashingPossible());
    Perform("Dash");
    Step(kFrame);
    EXPECT_EQ(chef1.dashParticle->PlayCount(), 2);
}

TEST_F(PlayerMovementTest, MoveActionChangesNothing) {
    Start();
    EnableGameplay();
    const engine::Vec3 start = chef1.Position();
    // The chefs walk from the stored stick values, which stay untouched here, so even a full
    // deflection on this action has no effect.
    world.Input().PerformAction("Move", {1.0f, 1.0f});
    StepFrames(5);
    EXPECT_NEAR(chef1.Flat(chef1.Position() - start).Length(), 0.0f, 1e-5f);
    EXPECT_EQ(chef1.Velocity(), 0.0f);
}

TEST_F(PlayerMovementTest, ActivationShowsTheSelectorAndTheActiveHands) {
    Start();
    // The marker starts hidden and appears only when a chef is made active.
    EXPECT_FALSE(chef1.selector->gameObject()->ActiveSelf());
    EnableGameplay();
    Step(kFrame);
    EXPECT_TRUE(chef1.selector->gameObject()->ActiveSelf());
    EXPECT_FALSE(chef2.selector->gameObject()->ActiveSelf());
    EXPECT_TRUE(chef1.hand1->ActiveSelf());
    EXPECT_FALSE(chef1.hand2->ActiveSelf());

    input->HandleSwitchAvater();
    Step(kFrame);
    EXPECT_FALSE(chef1.selector->gameObject()->ActiveSelf());
    EXPECT_TRUE(chef2.selector->gameObject()->ActiveSelf());
    // Each chef has both hand objects, and being active shows only its own: hand1 for the first
    // chef and hand2 for the second.
    EXPECT_FALSE(chef2.hand1->ActiveSelf());
    EXPECT_TRUE(chef2.hand2->ActiveSelf());
}

TEST_F(PlayerMovementTest, DeactivatedChefKeepsItsBodyVelocityAndShowsVelocityZero) {
    Start();
    EnableGameplay();
    SetStick(1.0f, 0.0f);
    StepFrames(3);
    ASSERT_EQ(chef1.Velocity(), 1.0f);
    input->DisableAllPlayerControllers();
    // Checked without a step: the deactivation itself zeroes the animation value, while the body
    // keeps its speed of 5.
    EXPECT_EQ(chef1.Velocity(), 0.0f);
    EXPECT_NEAR(chef1.FlatVelocity().x, 5.0f, kTolerance);
    Perform("Dash");
    Step(kFrame);
    // The deactivated chef no longer listens to the action, so no dash effect plays.
    EXPECT_EQ(chef1.dashParticle->PlayCount(), 0);
}

TEST_F(PlayerMovementTest, EachChefShowsItsOwnColour) {
    Start();
    EXPECT_EQ(chef1Material.MainColor().r, 1.0f);
    EXPECT_EQ(chef2Material.MainColor().b, 1.0f);
    engine::Material* marker =
        chef1.selector->gameObject()->GetComponent<engine::MeshRenderer>()->GetOwnMaterial();
    // The marker must have a material of its own, since colouring the shared one red would also
    // change the other chef's marker.
    ASSERT_NE(marker, &selectorMaterial);
    EXPECT_EQ(marker->MainColor().r, 1.0f);
    EXPECT_EQ(marker->MainColor().b, 0.0f);
    // The shared selector material stays as authored.
    EXPECT_EQ(selectorMaterial.MainColor().b, 1.0f);
}

}  // namespace
