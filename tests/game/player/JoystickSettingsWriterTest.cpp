/*
 * Checks the component that copies a stick's deflection into the settings "h" and "v", from which
 * the chefs read their input. Drags and releases are written at once, so those checks need no
 * frame step; a floating stick is also written every frame. The tests overwrite or read the two
 * settings directly to see who wrote last.
 */
#include <gtest/gtest.h>

#include "engine/io/Settings.h"
#include "engine/ui/Joystick.h"
#include "game/player/JoystickSettingsWriter.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Joystick;
using Stovenic::Player::JoystickSettingsWriter;

class JoystickSettingsWriterTest : public testsupport::WorldFixture {
  protected:
    // Each call makes a new object and repoints `stick` and `writer`, while sticks from earlier
    // calls stay in the scene. The kind and the writer are put in place before the build ends.
    void Make(Joystick::Kind kind) {
        scene().BeginBuild();
        engine::GameObject* go = scene().CreateObject("Stick");
        stick = go->AddComponent<Joystick>();
        stick->kind = kind;
        writer = go->AddComponent<JoystickSettingsWriter>();
        scene().EndBuild();
        Step();
    }
    // The default of -9 is no possible deflection, so a value that was never stored cannot pass
    // for one.
    float H() { return world.GetSettings().GetFloat("h", -9.0f); }
    float V() { return world.GetSettings().GetFloat("v", -9.0f); }
    void Store(float h, float v) {
        world.GetSettings().SetFloat("h", h);
        world.GetSettings().SetFloat("v", v);
    }

    Joystick* stick = nullptr;
    JoystickSettingsWriter* writer = nullptr;
};

TEST_F(JoystickSettingsWriterTest, DragsAndTheReleaseAreStoredForBothKinds) {
    for (Joystick::Kind kind : {Joystick::Kind::Fixed, Joystick::Kind::Floating}) {
        Make(kind);
        stick->DragValue({0.3f, -0.4f});
        EXPECT_EQ(H(), 0.3f);
        EXPECT_EQ(V(), -0.4f);
        stick->Release();
        EXPECT_EQ(H(), 0.0f);
        EXPECT_EQ(V(), 0.0f);
    }
}

TEST_F(JoystickSettingsWriterTest, OnlyTheFloatingStickWritesEveryFrame) {
    // The fixed kind goes first because its writer stays in the scene and is idle between drags. A
    // floating one left behind would overwrite the stored 0.7 on the step.
    Make(Joystick::Kind::Fixed);
    stick->DragValue({0.5f, 0.5f});
    Store(0.7f, 0.7f);  // written by someone else meanwhile
    Step();
    EXPECT_EQ(H(), 0.7f);

    Make(Joystick::Kind::Floating);
    stick->DragValue({0.5f, 0.25f});
    Store(0.7f, 0.7f);
    Step();
    // The floating writer has replaced the foreign 0.7 with the stick's own deflection.
    EXPECT_EQ(H(), 0.5f);
    EXPECT_EQ(V(), 0.25f);
}

TEST_F(JoystickSettingsWriterTest, AWriterSwitchedOffWhileTheStickIsHeldLeavesNoDeflection) {
    Make(Joystick::Kind::Fixed);
    stick->DragValue({1.0f, 0.0f});
    writer->SetEnabled(false);
    // The chefs read the stored value every frame, so a leftover 1 would keep the active one
    // walking with nobody writing.
    EXPECT_EQ(H(), 0.0f);
    stick->DragValue({0.0f, 1.0f});
    EXPECT_EQ(V(), 0.0f);  // no longer listening
}

TEST_F(JoystickSettingsWriterTest, AnAuthoredStickElsewhereIsTheOneHeard) {
    scene().BeginBuild();
    stick = scene().CreateObject("Stick")->AddComponent<Joystick>();
    writer = scene().CreateObject("Writer")->AddComponent<JoystickSettingsWriter>();
    // Set before the build ends, because the writer's own object has no stick to fall back on.
    writer->joystick = stick;
    scene().EndBuild();
    stick->DragValue({-1.0f, 0.0f});
    EXPECT_EQ(H(), -1.0f);
}

}  // namespace
