/*
 * Checks where stick input from a front end ends up: in a joystick when the scene has one,
 * otherwise in the settings "h" and "v". A test sets the input with Hold or Steer, and Frame
 * delivers it. The joystick cases also settle who has the stick when a finger and the feed both
 * want it.
 */
#include <gtest/gtest.h>

#include "engine/io/Settings.h"
#include "engine/ui/Joystick.h"
#include "play/StickFeed.h"
#include "tests/support/WorldFixture.h"

namespace {

using Route = play::StickFeed::Route;

class StickFeedTest : public testsupport::WorldFixture {
  protected:
    engine::Joystick* AddStick() {
        return scene().CreateObject("Stick")->AddComponent<engine::Joystick>();
    }
    engine::Vec2 StoredStick() {
        return {world.GetSettings().GetFloat("h"), world.GetSettings().GetFloat("v")};
    }

    play::StickFeed feed{world};
};

TEST_F(StickFeedTest, WithoutAJoystickTheSettingsAreWrittenUntilTheRelease) {
    feed.Hold({0.5f, -0.25f});
    feed.Frame();
    EXPECT_EQ(feed.LastRoute(), Route::Settings);
    EXPECT_EQ(StoredStick(), (engine::Vec2{0.5f, -0.25f}));

    feed.Release();
    feed.Frame();
    // The release is itself delivered, as zeros, so the last direction does not linger in the
    // settings.
    EXPECT_EQ(StoredStick(), (engine::Vec2{}));
    world.GetSettings().SetFloat("h", 0.75f);  // a later frame without input leaves them alone
    feed.Frame();
    EXPECT_EQ(world.GetSettings().GetFloat("h"), 0.75f);
}

TEST_F(StickFeedTest, SteeringDragsTheJoystickAndZeroLetsItGo) {
    engine::Joystick* stick = AddStick();
    feed.Steer({0.0f, 1.0f});
    feed.Frame();
    EXPECT_EQ(feed.LastRoute(), Route::Joystick);
    EXPECT_TRUE(stick->IsPressed());
    EXPECT_EQ(stick->Value(), (engine::Vec2{0.0f, 1.0f}));

    feed.Steer({});
    feed.Frame();
    // Steering by zero is a release and not a drag to the centre, so the joystick must end up
    // unpressed.
    EXPECT_FALSE(stick->IsPressed());
    EXPECT_EQ(stick->Value(), (engine::Vec2{}));
}

TEST_F(StickFeedTest, AFingerOnTheStickHasTheLastWordUntilItLifts) {
    engine::Joystick* stick = AddStick();
    stick->PointerDown({0.0f, 0.0f});
    stick->PointerDrag({-1.0f, 0.0f});

    // The feed asks for right while the finger holds left; the finger's -1 must survive the frame.
    feed.Steer({1.0f, 0.0f});
    feed.Frame();
    EXPECT_EQ(stick->Value(), (engine::Vec2{-1.0f, 0.0f}));
    feed.Steer({});  // the keys let go: the finger still holds the stick
    feed.Frame();
    EXPECT_TRUE(stick->IsPressed());

    // The steering is set while the finger is still down and the finger lifts before the frame, so
    // a single frame must be enough for the feed to take over.
    feed.Steer({1.0f, 0.0f});
    stick->PointerUp();
    feed.Frame();
    EXPECT_EQ(stick->Value(), (engine::Vec2{1.0f, 0.0f}));
    // Once the feed drives the stick, its own hold moves it on.
    feed.Steer({0.0f, -1.0f});
    feed.Frame();
    EXPECT_EQ(stick->Value(), (engine::Vec2{0.0f, -1.0f}));
}

TEST_F(StickFeedTest, TheJoystickTheFrontEndShowsIsTheOneDriven) {
    AddStick();
    engine::Joystick* shown = AddStick();
    feed.Hold({0.0f, 1.0f});
    feed.Frame(shown);
    EXPECT_EQ(shown->Value(), (engine::Vec2{0.0f, 1.0f}));
    // The joystick that a search of the scene finds first must stay untouched, because the one
    // passed to Frame takes precedence.
    EXPECT_FALSE(scene().FindFirstActive<engine::Joystick>()->IsPressed());
}

}  // namespace
