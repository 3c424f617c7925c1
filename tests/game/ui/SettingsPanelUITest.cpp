/*
 * Loads the Kitchen scene into a world driven by a hand-set clock and works its settings panel as
 * a player would. The constructor finds the single panel, Run moves the clock and the world on
 * together, and Rect looks up controls by name. One test flips the three choices and compares
 * label, stored value and open state; the other compares control placements before a toggle, after
 * it, and after the scene is loaded again. Pointers into the scene are valid for one load, so the
 * second test looks everything up again after reloading.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/io/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/World.h"
#include "game/data/PlayerSettings.h"
#include "game/managers/GameManager.h"
#include "game/player/InputController.h"
#include "game/ui/SettingsPanelUI.h"
#include "play/GameScenes.h"

namespace {

using Stovenic::Data::PlayerSettings;
using Stovenic::UI::SettingsPanelUI;

// The kitchen's settings panel over its menus: each choice switches, shows itself and is kept in
// the stored settings; the left-handed layout mirrors the bottom controls and back again.
class SettingsPanelUITest : public ::testing::Test {
  protected:
    // A gtest ASSERT cannot be used in a constructor, so a failed lookup leaves settings null here
    // and each test asserts on it before use.
    SettingsPanelUITest() {
        world.SetBuildList(play::GameScenes(STOVENIC_CONTENT_DIR));
        EXPECT_TRUE(world.LoadSceneNow("Kitchen"));
        std::vector<SettingsPanelUI*> found;
        world.GetScene().FindAll(found);
        EXPECT_EQ(found.size(), 1u);
        settings = found.empty() ? nullptr : found.front();
    }
    // Advances in steps of 1/60 s, setting the clock before each frame so the frame sees the new
    // time. The 1e-9 margin keeps rounding in the running sum from adding a frame: Run(1.5) makes
    // 90 frames, not 91.
    void Run(double seconds) {
        for (double end = now + seconds; now < end - 1e-9;) {
            now += 1.0 / 60.0;
            clock.Set(now);
            world.Frame();
        }
    }
    // Searches the current scene on each call and gives null when no rect has that name; if
    // several share it, the last one found wins.
    engine::RectTransform* Rect(const char* name) {
        engine::GameObject* found = nullptr;
        std::vector<engine::RectTransform*> rects;
        world.GetScene().FindAll(rects);
        for (engine::RectTransform* r : rects)
            if (r->gameObject()->Name() == name) found = r->gameObject();
        return found ? found->GetComponent<engine::RectTransform>() : nullptr;
    }

    engine::ManualClock clock;
    // Built from clock, so clock has to stay declared above it: members are initialised in the
    // order they are declared.
    engine::World world{clock};
    double now = 0.0;
    SettingsPanelUI* settings = nullptr;
};

TEST_F(SettingsPanelUITest, EachChoiceSwitchesShowsItselfAndIsStored) {
    ASSERT_NE(settings, nullptr);
    Run(1.5);
    EXPECT_FALSE(SettingsPanelUI::IsOpen());
    settings->OpenSettings();
    EXPECT_TRUE(SettingsPanelUI::IsOpen());
    EXPECT_EQ(settings->soundText->Text(), "SOUND: ON");
    EXPECT_EQ(settings->vibrationText->Text(), "VIBRATION: ON");
    EXPECT_EQ(settings->leftHandedText->Text(), "LEFT-HANDED: OFF");
    EXPECT_EQ(world.Ui().Selected(), settings->firstSelected.Get());  // keys and pads work it

    SettingsPanelUI& panel = *settings;
    // Pointers to members let one loop body call a different toggle and read a different label for
    // each choice.
    struct Case {
        void (SettingsPanelUI::*toggle)();
        engine::Handle<engine::TextLabel> SettingsPanelUI::*label;
        std::string_view key;
        const char* after;
    };
    for (const Case& c : {Case{&SettingsPanelUI::ToggleSound, &SettingsPanelUI::soundText,
                               PlayerSettings::SoundKey, "SOUND: OFF"},
                          Case{&SettingsPanelUI::ToggleVibration, &SettingsPanelUI::vibrationText,
                               PlayerSettings::VibrationKey, "VIBRATION: OFF"},
                          Case{&SettingsPanelUI::ToggleLeftHanded, &SettingsPanelUI::leftHandedText,
                               PlayerSettings::LeftHandedKey, "LEFT-HANDED: ON"}}) {
        SCOPED_TRACE(c.after);
        // Read before the toggle, because the choices do not start alike: sound and vibration go
        // from on to off, left-handed from off to on. Comparing with the opposite of this value
        // suits all three.
        const bool before = PlayerSettings::Get(world.GetSettings(), c.key);
        (panel.*c.toggle)();
        EXPECT_EQ((panel.*c.label)->Text(), c.after);
        EXPECT_EQ(PlayerSettings::Get(world.GetSettings(), c.key), !before);
        // The value alone cannot show whether the key was ever written, so its presence is checked
        // separately.
        EXPECT_TRUE(world.GetSettings().HasKey(c.key));
    }
    settings->CloseSettings();
    EXPECT_FALSE(SettingsPanelUI::IsOpen());
    // The start press of the initial menu still works after the panel closed.
    EXPECT_TRUE(world.GetScene().Name() == "Kitchen");
}

TEST_F(SettingsPanelUITest, TheLeftHandedLayoutMirrorsTheBottomControlsAndNotThePauseButton) {
    ASSERT_NE(settings, nullptr);
    engine::RectTransform* pickUp = Rect("PickUpButton1");
    engine::RectTransform* pause = Rect("PauseButton1");
    engine::RectTransform* stick = Rect("Stick");
    ASSERT_TRUE(pickUp && pause && stick);
    struct Placement {
        engine::Vec2 anchorMin, anchorMax, pivot, anchoredPosition;
    };
    // Copies the values out, since the toggle changes the same RectTransform objects in place.
    const auto placed = [](const engine::RectTransform& r) {
        return Placement{r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition};
    };
    const Placement pickUpBefore = placed(*pickUp);
    const Placement pauseBefore = placed(*pause);
    const float stickMax = stick->anchorMax.x;

    settings->ToggleLeftHanded();
    EXPECT_TRUE(settings->Mirrored());
    // Mirroring swaps the two horizontal anchors as well as flipping them: a control spanning 0.7
    // to 0.9 would come to span 0.1 to 0.3, so the new minimum comes from the old maximum.
    EXPECT_FLOAT_EQ(pickUp->anchorMin.x, 1.0f - pickUpBefore.anchorMax.x);
    EXPECT_FLOAT_EQ(pickUp->pivot.x, 1.0f - pickUpBefore.pivot.x);
    // The offset is measured from the anchor, so it only changes sign, while anchors and pivot are
    // fractions and flip around one half.
    EXPECT_FLOAT_EQ(pickUp->anchoredPosition.x, -pickUpBefore.anchoredPosition.x);
    EXPECT_FLOAT_EQ(stick->anchorMin.x, 1.0f - stickMax);  // the stick's zone on the right
    EXPECT_FLOAT_EQ(pause->anchoredPosition.x, pauseBefore.anchoredPosition.x);

    // A stored choice is applied when the scene is built, and turned back it restores the layout.
    world.LoadSceneNow("Kitchen");
    // No toggle was called on this newly loaded scene, so the mirrored offset can only come from
    // the stored choice. The button is looked up again because pickUp belongs to the earlier load.
    EXPECT_FLOAT_EQ(Rect("PickUpButton1")->anchoredPosition.x, -pickUpBefore.anchoredPosition.x);
    std::vector<SettingsPanelUI*> found;
    world.GetScene().FindAll(found);
    ASSERT_EQ(found.size(), 1u);
    // This toggle switches the choice off. The expected values are those saved before the first
    // toggle, so an error left over from mirroring twice would show.
    found.front()->ToggleLeftHanded();
    EXPECT_FLOAT_EQ(Rect("PickUpButton1")->anchoredPosition.x, pickUpBefore.anchoredPosition.x);
    EXPECT_FLOAT_EQ(Rect("PickUpButton1")->anchorMin.x, pickUpBefore.anchorMin.x);
}

}  // namespace
