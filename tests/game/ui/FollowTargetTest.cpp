#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/VirtualCamera.h"
#include "game/ui/FollowTarget.h"
#include "tests/support/WorldFixture.h"

namespace {

using Stovenic::UI::FollowTarget;

// A camera at z = -10 looking along +Z with a 60 degree view on a 1280 x 720 screen.
class FollowTargetTest : public testsupport::WorldFixture {
  protected:
    FollowTargetTest() {
        world.SetScreenSize(1280.0f, 720.0f);
        scene().BeginBuild();
        engine::GameObject* cam = scene().CreateObject("Camera");
        cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        cam->AddComponent<engine::VirtualCamera>()->blendTime = 0.0f;
        point = scene().CreateObject("Point")->transform();
        label = scene().CreateObject("Label")->AddComponent<FollowTarget>();
        label->target = point;
        scene().EndBuild();
        Step();  // the camera goes live in this frame
    }
    engine::Vec3 LabelPosition() const { return label->transform()->Position(); }

    engine::Transform* point = nullptr;
    FollowTarget* label = nullptr;
};

TEST_F(FollowTargetTest, TheLabelSitsWhereTheTargetAndOffsetShowOnScreen) {
    label->offset = {0.0f, 1.0f, 0.0f};
    point->SetPosition({2.0f, 0.0f, 0.0f});
    Step();
    const float halfHeight = 10.0f * std::tan(30.0f * engine::Quat::kDegToRad);
    const float halfWidth = halfHeight * 1280.0f / 720.0f;
    EXPECT_NEAR(LabelPosition().x, 640.0f + 2.0f / halfWidth * 640.0f, 1e-2f);
    EXPECT_NEAR(LabelPosition().y, 360.0f + 1.0f / halfHeight * 360.0f, 1e-2f);
    EXPECT_NEAR(LabelPosition().z, 10.0f, 1e-5f);
}

TEST_F(FollowTargetTest, ItWritesOnlyWhenThePointReallyMoved) {
    Step();
    const engine::Vec3 placed = LabelPosition();
    EXPECT_NEAR(placed.x, 640.0f, 1e-3f);
    // Moved by hand by less than the threshold: left where it is. The nudge is along z (10),
    // where a float holds it; at x = 640 it would round away and prove nothing.
    const engine::Vec3 nudged = placed + engine::Vec3{0.0f, 0.0f, 4e-6f};
    ASSERT_NE(nudged.z, placed.z);
    label->transform()->SetPosition(nudged);
    Step();
    EXPECT_EQ(LabelPosition().z, nudged.z);
    // Moved far: put back over the target.
    label->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    Step();
    EXPECT_NEAR(LabelPosition().x, 640.0f, 1e-3f);
}

TEST_F(FollowTargetTest, WithoutATargetNothingMoves) {
    label->target = nullptr;
    label->transform()->SetPosition({5.0f, 5.0f, 0.0f});
    Step();
    EXPECT_EQ(LabelPosition().x, 5.0f);
}

}  // namespace
