/*
 * Drives a joystick by direct pointer calls and checks the value it holds, where its thumb sits
 * and when it reports. Make builds the zone, ring and thumb and attaches three listeners. Each
 * listener goes through Capture, which stores the argument together with the stick's state at that
 * moment in drags, releases or frames. A test has to call Make first, as the element pointers are
 * null until then.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Joystick.h"
#include "tests/support/UiTestScene.h"

namespace {

using engine::Joystick;
using engine::Vec2;

// What a listener saw at the moment it was called.
struct Report {
    Vec2 argument;
    Vec2 value;
    Vec2 thumb;
    float alpha;
};

// The stick's zone is the left half of the screen; its ring (radius 100) sits centred at
// (200, 200) with the thumb inside it.
class JoystickTest : public ::testing::Test, protected testsupport::UiTestScene {
  protected:
    engine::RectTransform* ring = nullptr;
    engine::RectTransform* thumb = nullptr;
    Joystick* stick = nullptr;
    std::vector<Report> drags, releases, frames;

    void Make(Joystick::Kind kind, float deadZone = 0.0f) {
        // The build stays open until the fields below are set, so the stick does not start up half
        // configured.
        Scene().BeginBuild();
        engine::RectTransform* zone = Element("zone", {}, {0, 0});
        // Anchors from {0, 0} to {0.5, 1} with no extra size cover x from 0 to 640 on a canvas
        // 1280 wide. That is why {400, 300} is accepted later and {900, 300} is not.
        zone->SetAnchors({0, 0}, {0.5f, 1});
        ring = Element("ring", {200, 200}, {200, 200}, zone);
        ring->gameObject()->AddComponent<engine::CanvasGroup>();
        thumb = Element("thumb", {}, {60, 60}, ring);
        thumb->SetAnchorPreset(engine::RectTransform::AnchorPreset::Center);
        stick = zone->gameObject()->AddComponent<Joystick>();
        stick->kind = kind;
        stick->deadZone = deadZone;
        stick->background = ring;
        stick->handle = thumb;
        Scene().EndBuild();
        stick->OnDrag.AddCallable(&onDrag_);
        stick->OnRelease.AddCallable(&onRelease_);
        stick->OnFloatingUpdate.AddCallable(&onFrame_);
    }
    // The world goes after this fixture's lists, and a held stick reports its release when the
    // scene unloads.
    void TearDown() override {
        if (!stick) return;
        stick->OnDrag.Clear();
        stick->OnRelease.Clear();
        stick->OnFloatingUpdate.Clear();
    }
    float RingAlpha() const { return ring->GetComponent<engine::CanvasGroup>()->alpha; }

  private:
    // Reads the stick while it is still inside its report, which lets a test tell whether the
    // value and the thumb were updated before the listener was called.
    Report Capture(Vec2 v) {
        return {v, stick->Value(), thumb->AnchoredPosition(), stick->VisibleAlpha()};
    }
    struct Listener {
        JoystickTest* test;
        // A pointer to member picks the list, so one listener type serves all three events.
        std::vector<Report> JoystickTest::*list;
        void operator()(Vec2 v) const { (test->*list).push_back(test->Capture(v)); }
    };
    // These are members, not locals of Make, because the stick is given their addresses and calls
    // them after Make has returned.
    Listener onDrag_{this, &JoystickTest::drags};
    Listener onRelease_{this, &JoystickTest::releases};
    Listener onFrame_{this, &JoystickTest::frames};
};

// The tolerance is tight: near 100 neighbouring floats are about 0.0000076 apart, so a thumb
// position may be off by a single step, and a coordinate of 400 has to match exactly.
void ExpectNear(Vec2 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
}

TEST_F(JoystickTest, DragReportsTheClampedDeflectionAfterPlacingTheThumb) {
    Make(Joystick::Kind::Fixed, 0.1f);
    struct Case {
        Vec2 offset;
        Vec2 value;
        const char* what;
    };
    stick->PointerDown({200, 200});
    // The value is the offset divided by the radius of 100 and cut back to length 1: {300, 400} is
    // 500 long and becomes {0.6, 0.8}. With a dead zone of 0.1, {6, 8} has length 10 and still
    // counts as inside, while {-7.1, 7.1} has about 10.04 and passes without being rescaled.
    for (const Case& c :
         {Case{{50, 0}, {0.5f, 0}, "half right"}, Case{{0, -100}, {0, -1}, "full down"},
          Case{{300, 400}, {0.6f, 0.8f}, "beyond the ring keeps the direction at length 1"},
          Case{{6, 8}, {0, 0}, "inside the dead zone"},
          Case{{-7.1f, 7.1f}, {-0.071f, 0.071f}, "just outside the dead zone"}}) {
        drags.clear();
        stick->PointerDrag(Vec2{200, 200} + c.offset);
        ASSERT_EQ(drags.size(), 1u) << c.what;
        ExpectNear(drags[0].argument, c.value, c.what);
        ExpectNear(drags[0].value, c.value, c.what);           // computed before the report
        ExpectNear(drags[0].thumb, c.value * 100.0f, c.what);  // and the thumb already placed
    }
}

TEST_F(JoystickTest, ReleaseReportsZeroAfterRecentringOnce) {
    Make(Joystick::Kind::Fixed);
    stick->PointerDown({260, 200});
    stick->PointerUp();
    ASSERT_EQ(releases.size(), 1u);
    ExpectNear(releases[0].argument, {0, 0}, "argument");
    ExpectNear(releases[0].value, {0, 0}, "value reset first");
    ExpectNear(releases[0].thumb, {0, 0}, "thumb re-centred first");
    stick->PointerUp();
    stick->PointerDrag({300, 200});  // no drag without a touch
    EXPECT_EQ(releases.size(), 1u);
    // The one drag on record comes from PointerDown, which reports the deflection at the spot
    // touched.
    EXPECT_EQ(drags.size(), 1u);
}

TEST_F(JoystickTest, FixedStickReportsNothingPerFrameAndStaysVisible) {
    Make(Joystick::Kind::Fixed);
    stick->PointerDown({250, 200});
    Frame();
    Frame();
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(stick->VisibleAlpha(), 1.0f);
}

TEST_F(JoystickTest, FloatingStickAppearsUnderTheFingerAndReportsEveryFrameBeforeFading) {
    Make(Joystick::Kind::Floating);
    stick->fadeDuration = 0.2f;
    EXPECT_EQ(RingAlpha(), 0.0f);  // hidden until touched
    EXPECT_FALSE(stick->Accepts({900, 300}));
    ASSERT_TRUE(stick->Accepts({400, 300}));

    stick->PointerDown({400, 300});
    ExpectNear(ring->CanvasRect().Center(), {400, 300}, "ring under the finger");
    ExpectNear(stick->Value(), {0, 0}, "no deflection where it appeared");
    // The ring's centre has moved to {400, 300}, so 50 units to the right are half the radius.
    stick->PointerDrag({450, 300});
    ExpectNear(stick->Value(), {0.5f, 0}, "deflected from the new centre");

    world.SetTimeScale(0.0f);  // the fade runs on real time
    // Each frame is a quarter of the 0.2 second fade: the reports carry 0, 0.25, 0.5 and 0.75, and
    // the fourth frame ends at 1.
    for (int i = 0; i < 4; ++i) Frame(0.05);
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].alpha, 0.0f);  // reported before the fade moved
    EXPECT_NEAR(frames[1].alpha, 0.25f, 1e-5f);
    ExpectNear(frames[3].argument, {0.5f, 0}, "current value");
    EXPECT_NEAR(stick->VisibleAlpha(), 1.0f, 1e-5f);
    EXPECT_NEAR(RingAlpha(), 1.0f, 1e-5f);

    stick->PointerUp();
    Frame(0.05);
    ExpectNear(frames.back().argument, {0, 0}, "released value");
    // Fading out takes four frames of a quarter each. Six run in all, which leaves room for
    // rounding, as the check for 0 is exact.
    for (int i = 0; i < 5; ++i) Frame(0.05);
    EXPECT_EQ(stick->VisibleAlpha(), 0.0f);
}

TEST_F(JoystickTest, DirectDeflectionUsesTheSameRules) {
    Make(Joystick::Kind::Fixed);
    stick->axisOptions = Joystick::AxisOptions::Horizontal;
    // DragValue takes the deflection itself, not a screen point, so 1 stands for the rim of the
    // ring.
    stick->DragValue({0.7f, 0.7f});
    ExpectNear(stick->Value(), {0.7f, 0}, "vertical dropped");
    stick->DragValue({2, 0});
    ExpectNear(stick->Value(), {1, 0}, "clamped");
    ExpectNear(thumb->AnchoredPosition(), {100, 0}, "thumb at the rim");
    stick->Release();
    EXPECT_EQ(releases.size(), 1u);
}

TEST_F(JoystickTest, DisablingAHeldStickReleasesIt) {
    Make(Joystick::Kind::Fixed);
    stick->PointerDown({300, 200});
    // The touch is still down here. Without a release on disabling, the stick would keep its last
    // value and listeners would not hear that the drag had ended.
    stick->SetEnabled(false);
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_FALSE(stick->IsPressed());
    ExpectNear(stick->Value(), {0, 0}, "value");
}

}  // namespace
