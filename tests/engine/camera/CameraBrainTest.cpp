/*
 * Checks which virtual camera the brain picks and how its view moves from one camera to the next.
 * Cameras are made in a world's scene, then switched on and off, moved or destroyed. A hand-driven
 * clock steps the world at 60 frames a second, and after the steps the tests read the live camera
 * and the current view. A change to a camera is seen by the brain when the next frame runs, so
 * each check of the brain follows at least one frame.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/world/World.h"

namespace {

using engine::Vec3;
using engine::VirtualCamera;

class CameraBrainTest : public ::testing::Test {
  protected:
    CameraBrainTest() : world(clock) {}

    // The camera is enabled as soon as it is made. With the default priority shared by all, a
    // newer camera therefore takes over from an older one unless a test says otherwise.
    VirtualCamera* MakeCamera(const char* name, Vec3 position, int priority = 10,
                              float blend = 1.0f) {
        auto* go = world.GetScene().CreateObject(name);
        go->transform()->SetPosition(position);
        auto* camera = go->AddComponent<VirtualCamera>();
        camera->priority = priority;
        camera->blendTime = blend;
        return camera;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(1.0 / 60.0);
            world.Frame();
        }
    }

    engine::CameraBrain& brain() { return world.Cameras(); }

    // The world is built on this clock, so the clock has to be declared first and destroyed last.
    engine::ManualClock clock;
    engine::World world;
};

TEST_F(CameraBrainTest, TheLiveCameraIsTheEnabledOneWithTheHighestPriorityThenTheLatest) {
    // A blend time of zero makes each switch a cut, so the view is at the live camera's place in
    // the same frame.
    auto* a = MakeCamera("A", {0, 0, 0}, 10, 0.0f);
    auto* b = MakeCamera("B", {10, 0, 0}, 10, 0.0f);
    auto* high = MakeCamera("High", {20, 0, 0}, 20, 0.0f);
    high->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(brain().LiveCamera(), b) << "equal priority: the one enabled last";

    struct Step {
        VirtualCamera* camera;
        bool active;
        VirtualCamera* live;
    };
    // The steps build on each other. Once a is back on it is newer than b; high then wins by its
    // priority of 20, and turning b off beneath it changes nothing. With high off a is the one
    // left, and with a off there is none.
    const Step steps[] = {
        {a, false, b},      {a, true, a},  // re-enabling makes it the latest
        {high, true, high}, {b, false, high}, {high, false, a}, {a, false, nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.camera->gameObject()->Name() + (s.active ? " on" : " off"));
        s.camera->gameObject()->SetActive(s.active);
        Frames(1);
        EXPECT_EQ(brain().LiveCamera(), s.live);
    }
    EXPECT_TRUE(brain().HasView());
    EXPECT_FLOAT_EQ(brain().CurrentView().position.x, 0.0f) << "with no camera on, the view stays";
}

TEST_F(CameraBrainTest, FirstCameraCutsThenSwitchesBlendSmoothlyOnRealTimeAtTimeScaleZero) {
    auto* first = MakeCamera("First", {0, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(brain().CurrentView().position.x, 0.0f);
    EXPECT_FALSE(brain().IsBlending()) << "nothing to blend from at the start";

    world.SetTimeScale(0.0f);  // the game-over menu: blends still run
    auto* second = MakeCamera("Second", {10, 0, 0}, 10, 1.0f);
    first->gameObject()->SetActive(false);
    // The frame that notices the switch only starts the blend, with the view still at x = 0. The
    // 60 frames of the loop below then make up the full second.
    Frames(1);
    EXPECT_EQ(brain().LiveCamera(), second);
    EXPECT_TRUE(brain().IsBlending());
    float last = brain().CurrentView().position.x;
    EXPECT_FLOAT_EQ(last, 0.0f);
    float quarter = 0, half = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        Frames(1);
        const float x = brain().CurrentView().position.x;
        EXPECT_GE(x, last) << "frame " << frame;
        last = x;
        if (frame == 15) quarter = x;
        if (frame == 30) half = x;
    }
    EXPECT_NEAR(half, 5.0f, 1e-3f);
    // After 15 of 60 frames a linear blend from 0 to 10 would be at 2.5. An eased one must be
    // behind that, yet still pass 5 at frame 30.
    EXPECT_LT(quarter, 2.5f) << "eases in: slower than linear at the start";
    EXPECT_FLOAT_EQ(last, 10.0f);
    EXPECT_FALSE(brain().IsBlending());
}

TEST_F(CameraBrainTest, SwitchingMidBlendStartsFromTheCurrentView) {
    auto* a = MakeCamera("A", {0, 0, 0});
    Frames(1);
    auto* b = MakeCamera("B", {10, 0, 0}, 10, 1.0f);
    // One frame to start the blend and 30 to run half of its 60.
    Frames(31);  // halfway to B
    const float midway = brain().CurrentView().position.x;
    ASSERT_NEAR(midway, 5.0f, 1e-3f);
    // A becomes live again and blends over its own second, but from x = 5, where the view is now.
    // Starting from B's place at x = 10 would show as a jump.
    b->gameObject()->SetActive(false);  // back to A
    Frames(1);
    EXPECT_EQ(brain().LiveCamera(), a);
    EXPECT_FLOAT_EQ(brain().CurrentView().position.x, midway) << "no jump";
    Frames(60);
    EXPECT_FLOAT_EQ(brain().CurrentView().position.x, 0.0f);
}

TEST_F(CameraBrainTest, ACameraFollowsItsMovingTargetAndLooksAtIt) {
    auto* target = world.GetScene().CreateObject("Chef")->transform();
    auto* camera = MakeCamera("Follow", {0, 0, 0});
    camera->follow = target;
    camera->lookAt = target;
    // Five up and five back puts the target 45 degrees below the camera, so the forward direction
    // is (0, -0.7071, 0.7071) wherever the target moves along x.
    camera->followOffset = {0, 5, -5};
    camera->fieldOfView = 40.0f;
    for (float x : {0.0f, 3.0f, -2.0f}) {
        // The target is moved before the frame and the view must match after that same frame, with
        // no lag.
        target->SetPosition({x, 0, 0});
        Frames(1);
        const auto& view = brain().CurrentView();
        EXPECT_FLOAT_EQ(view.position.x, x);
        EXPECT_FLOAT_EQ(view.position.y, 5.0f);
        EXPECT_FLOAT_EQ(view.position.z, -5.0f);
        const Vec3 forward = view.rotation.Rotate(Vec3::Forward());
        EXPECT_NEAR(forward.y, -0.7071f, 1e-3f) << "looks down at the target";
        EXPECT_NEAR(forward.z, 0.7071f, 1e-3f);
        EXPECT_FLOAT_EQ(view.fieldOfView, 40.0f);
        EXPECT_FLOAT_EQ(camera->transform()->Position().x, x) << "the camera object moves too";
    }
}

TEST_F(CameraBrainTest, BlendsTowardsAMovingCameraAndEndOnIt) {
    auto* target = world.GetScene().CreateObject("Target")->transform();
    MakeCamera("Menu", {0, 0, 0});
    Frames(1);
    // Priority 20 beats the menu camera. The 0.5 s blend takes 30 frames, so the 40 frames below
    // run past its end.
    auto* dolly = MakeCamera("Dolly", {0, 0, 0}, 20, 0.5f);
    dolly->follow = target;
    for (int i = 0; i < 40; ++i) {
        target->SetPosition({static_cast<float>(i), 0, 0});
        Frames(1);
    }
    // The target's last x is 39. A blend aimed at where the camera stood when it began would have
    // stopped near the start.
    EXPECT_FLOAT_EQ(brain().CurrentView().position.x, 39.0f);
    EXPECT_FLOAT_EQ(brain().CurrentView().fieldOfView, 60.0f);
}

TEST_F(CameraBrainTest, ADestroyedLiveCameraHandsOver) {
    auto* a = MakeCamera("A", {0, 0, 0}, 10, 0.0f);
    auto* b = MakeCamera("B", {5, 0, 0}, 10, 0.0f);
    Frames(1);
    ASSERT_EQ(brain().LiveCamera(), b);
    // The pointer b must not be used after this. With a's blend time of zero the view cuts
    // straight back to x = 0.
    world.GetScene().Destroy(b->gameObject());
    Frames(2);
    EXPECT_EQ(brain().LiveCamera(), a);
    EXPECT_FLOAT_EQ(brain().CurrentView().position.x, 0.0f);
}

}  // namespace
