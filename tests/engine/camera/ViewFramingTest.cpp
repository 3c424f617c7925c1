/*
 * Checks the fitting of a box into a part of the screen, first as a plain function on views and
 * then through cameras in a world. The expected result is measured by projecting the box's corners
 * with the fitted view and comparing the rectangle around them with the wanted area. Fitting works
 * through the field of view and a lens shift, so the later tests check that the shift blends like
 * the rest of the view. They also check that a camera fits again when something it depends on
 * changes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/ViewFraming.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/world/World.h"

namespace {

using engine::CameraView;
using engine::UiRect;
using engine::Vec3;
using engine::ViewFraming;

// The box is 7 wide, 1.9 high and 7 deep, centred on the origin in x and z but standing on y = 0.
constexpr Vec3 kBoxMin{-3.5f, 0.0f, -3.5f};
constexpr Vec3 kBoxMax{3.5f, 1.9f, 3.5f};

// A camera above and behind the box, looking down at it, as the kitchen's chef cameras do.
CameraView Overhead(Vec3 target) {
    // The eye moves with the target, so the viewing angle stays the same, while a target away from
    // the origin puts the box off centre in the unfitted view.
    const Vec3 eye = target + Vec3{0.0f, 11.5f, -7.0f};
    return CameraView{eye, engine::Quat::LookRotation(target - eye), 52.0f, {}};
}

// The screen rectangle around the box's corners.
UiRect Shown(const CameraView& view, float width, float height) {
    // The limits start inside out, so the first corner replaces all four of them.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    // The three low bits of c choose the minimum or maximum on x, y and z. For example c = 5 has
    // bits 1 and 4 set, which gives maximum x, minimum y and maximum z.
    for (int c = 0; c < 8; ++c) {
        const Vec3 p =
            view.ScreenPoint({c & 1 ? kBoxMax.x : kBoxMin.x, c & 2 ? kBoxMax.y : kBoxMin.y,
                              c & 4 ? kBoxMax.z : kBoxMin.z},
                             width, height);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// The framed box lies inside the area and touches it on two opposite sides, centred on the
// other axis, for screens of every shape and cameras anywhere over the box.
TEST(ViewFramingTest, FitsTheBoxIntoTheAreaAtEveryAspect) {
    struct Case {
        float width, height;
        UiRect area;
        Vec3 target;
    };
    // Upright and wide screens, with areas off centre as well as one that fills the screen. The
    // targets put the box off to different sides, so a fit that only zoomed would miss the centre.
    const Case cases[] = {
        {390, 844, {10, 200, 370, 450}, {0, 0, 0}},
        {844, 390, {200, 60, 420, 250}, {-3, 0, 3}},
        {768, 1024, {0, 0, 768, 1024}, {3, -0, -3}},
        {1280, 720, {300, 80, 700, 500}, {2, 0, 1}},
    };
    for (const Case& c : cases) {
        const CameraView framed =
            ViewFraming::Fit(Overhead(c.target), kBoxMin, kBoxMax, c.width, c.height, c.area);
        const UiRect shown = Shown(framed, c.width, c.height);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // Half a pixel of slack allows for rounding in the projection. The size and centre checks
        // below allow a whole pixel.
        EXPECT_GE(shown.x, c.area.x - 0.5f);
        EXPECT_GE(shown.y, c.area.y - 0.5f);
        EXPECT_LE(shown.XMax(), c.area.XMax() + 0.5f);
        EXPECT_LE(shown.YMax(), c.area.YMax() + 0.5f);
        // The box keeps its proportions, so in general it reaches the limit in one direction first
        // and leaves room in the other. Filling either one is enough.
        const bool fillsWidth = shown.width > c.area.width - 1.0f;
        const bool fillsHeight = shown.height > c.area.height - 1.0f;
        EXPECT_TRUE(fillsWidth || fillsHeight) << "the box is as large as the area allows";
        EXPECT_NEAR(shown.Center().x, c.area.Center().x, 1.0f);
        EXPECT_NEAR(shown.Center().y, c.area.Center().y, 1.0f);
    }
}

TEST(ViewFramingTest, LeavesTheViewAloneWhenTheBoxIsBehindOrTheAreaEmpty) {
    const CameraView view = Overhead({0, 0, 0});
    // From the eye at (0, 11.5, -7) the view looks down and forward, while this box lies above and
    // some 22 units further back. No zoom or shift could bring it into view.
    const CameraView behind =
        ViewFraming::Fit(view, {-1, 20, -30}, {1, 21, -29}, 1280, 720, {0, 0, 1280, 720});
    EXPECT_EQ(behind.fieldOfView, view.fieldOfView);
    // An area without size has nothing to fit into, so the lens must come back as it was.
    const CameraView empty = ViewFraming::Fit(view, kBoxMin, kBoxMax, 1280, 720, {0, 0, 0, 0});
    EXPECT_EQ(empty.lensShift.x, 0.0f);
    EXPECT_EQ(empty.fieldOfView, view.fieldOfView);
}

// A framed camera fits its box into the world's safe area; the brain blends the lens shift
// along with the rest of the view.
TEST(ViewFramingTest, AFramedCameraUsesTheWorldsSafeAreaAndBlendsItsLens) {
    engine::ManualClock clock;
    engine::World world(clock);
    world.SetScreenSize(844, 390);
    const UiRect safe{200, 60, 420, 250};
    world.SetSafeArea(safe);
    auto* plain = world.GetScene().CreateObject("Plain")->AddComponent<engine::VirtualCamera>();
    plain->transform()->SetPosition({0, 11.5f, -7});
    plain->transform()->SetRotation(engine::Quat::LookRotation(Vec3{0, -11.5f, 7}));
    auto* framedObject = world.GetScene().CreateObject("Framed");
    auto* framed = framedObject->AddComponent<engine::VirtualCamera>();
    framed->transform()->SetPosition({0, 11.5f, -7});
    // Both cameras stand in the same place and look the same way, so the lens shift seen during
    // the blend comes from the framing.
    framed->transform()->SetRotation(plain->transform()->Rotation());
    framed->frameMin = kBoxMin;
    framed->frameMax = kBoxMax;
    framed->blendTime = 1.0f;
    // Switched off so that the first frame settles on the plain camera. Switching it on later
    // makes it the newest, and it takes over at equal priority.
    framedObject->SetActive(false);
    const auto frame = [&] {
        clock.Advance(1.0 / 60.0);
        world.Frame();
    };
    frame();
    EXPECT_EQ(world.Cameras().CurrentView().lensShift.x, 0.0f);
    framedObject->SetActive(true);
    // 30 frames lie near the middle of the one-second blend. The 40 that follow bring it to 70,
    // past the 60 it needs.
    for (int i = 0; i < 30; ++i) frame();
    const float halfway = world.Cameras().CurrentView().lensShift.y;
    for (int i = 0; i < 40; ++i) frame();
    const float settled = world.Cameras().CurrentView().lensShift.y;
    EXPECT_NE(settled, 0.0f);
    EXPECT_GT(std::abs(halfway), 0.0f);
    // A shift strictly between zero and its final size shows that the lens is blended; one that
    // switched at once would already equal the settled value.
    EXPECT_LT(std::abs(halfway), std::abs(settled));
    const UiRect shown = Shown(world.Cameras().CurrentView(), 844, 390);
    EXPECT_NEAR(shown.Center().x, safe.Center().x, 1.0f);
    EXPECT_NEAR(shown.Center().y, safe.Center().y, 1.0f);
}

// A camera keeps its framing while nothing it depends on changes, so each change must show.
TEST(ViewFramingTest, AFramedCameraFollowsTheScreenTheSafeAreaTheBoxAndItsOwnPlace) {
    engine::ManualClock clock;
    engine::World world(clock);
    world.SetScreenSize(844, 390);
    auto* camera = world.GetScene().CreateObject("Framed")->AddComponent<engine::VirtualCamera>();
    camera->frameMin = kBoxMin;
    camera->frameMax = kBoxMax;
    const CameraView start = Overhead({});
    camera->transform()->SetPositionAndRotation(start.position, start.rotation);
    // Fits again from the camera's present place, lens and box and the world's present screen,
    // then compares with what the camera returns. The comparison is exact, without a tolerance,
    // because equal inputs to the same fit must give equal numbers.
    const auto expectFreshFit = [&](const char* after) {
        const engine::Transform* t = camera->transform();
        const CameraView plain{t->Position(), t->Rotation(), camera->fieldOfView, {}};
        const CameraView fit =
            ViewFraming::Fit(plain, camera->frameMin, camera->frameMax, world.ScreenWidth(),
                             world.ScreenHeight(), world.SafeArea());
        const CameraView view = camera->View();
        EXPECT_EQ(view.position, fit.position) << after;
        EXPECT_EQ(view.fieldOfView, fit.fieldOfView) << after;
        EXPECT_EQ(view.lensShift.x, fit.lensShift.x) << after;
        EXPECT_EQ(view.lensShift.y, fit.lensShift.y) << after;
    };
    // No frame is run in this test. The camera is asked for its view directly, so it has to notice
    // each change at the moment of the call.
    expectFreshFit("the first view");
    const float firstShift = camera->View().lensShift.y;
    world.SetSafeArea({200, 60, 420, 250});
    expectFreshFit("a new safe area");
    // Makes sure the new area really altered the framing, so that the match just checked was not
    // with the earlier result.
    EXPECT_NE(camera->View().lensShift.y, firstShift);
    world.SetScreenSize(390, 844);
    // The expected fit reads the area back from the world, so it uses whatever the world reports
    // after being given an empty one.
    world.SetSafeArea({});
    expectFreshFit("a screen turned upright");
    camera->transform()->SetPosition(start.position + Vec3{1, 0, 0});
    expectFreshFit("the camera moved");
    // Doubling one corner, to (7, 3.8, 7), while the other stays makes the box larger and also
    // moves its centre, so both zoom and shift have to follow.
    camera->frameMax = kBoxMax * 2.0f;
    expectFreshFit("a bigger box");
    camera->fieldOfView = 40.0f;
    expectFreshFit("a narrower lens");
}

}  // namespace
