/*
 * Opens and closes the settings panel, flips three stored choices and lays the touch controls out
 * for the chosen hand. The stored settings hold the truth: each toggle writes them, then
 * ShowValues reads them back into the labels. The layout on screen is remembered apart, in
 * _mirrored, and ApplyTouchLayout acts only when the two differ, so OnCreate, OnFrame and the
 * toggle can each call for it without harm.
 */
#include "game/ui/SettingsPanelUI.h"

#include <vector>

#include "engine/reflect/OperationRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/World.h"
#include "game/data/PlayerSettings.h"

namespace Stovenic::UI {

using Data::PlayerSettings;

namespace {

// A label that is not there is passed over, so the panel may be authored without some of its
// texts.
void ShowChoice(const engine::Handle<engine::TextLabel>& label, const char* on, const char* off,
                bool value) {
    if (engine::TextLabel* text = label.Get()) text->SetText(value ? on : off);
}

// Controls along the bottom of the screen change sides; a full-width group is looked into.
bool ChangesSides(const engine::RectTransform& rect) {
    // Anchors 0 to 0.4 across with a top of 0.3 change sides; 0 to 1 across do not, nor does a top
    // of 0.75 or more.
    return rect.anchorMax.y < 0.75f && !(rect.anchorMin.x == 0.0f && rect.anchorMax.x == 1.0f);
}

}  // namespace

bool SettingsPanelUI::IsOpen() {
    const engine::World* world = engine::World::Active();
    if (!world) return false;
    std::vector<SettingsPanelUI*> found;
    world->GetScene().FindAll(found);
    // One open panel is enough. ActiveInHierarchy also counts a panel under a hidden parent as
    // closed.
    for (const SettingsPanelUI* s : found)
        if (const engine::GameObject* p = s->panel.Get(); p && p->ActiveInHierarchy()) return true;
    return false;
}

void SettingsPanelUI::OnCreate() {
    if (engine::GameObject* p = panel.Get()) p->SetActive(false);
    // _mirrored starts false, so a stored left-handed choice is applied here, before the first
    // frame.
    ApplyTouchLayout();
}

void SettingsPanelUI::OnFrame() {
    // Catches a change of the setting made other than by this component's own toggle.
    if (PlayerSettings::LeftHanded(GetWorld().GetSettings()) != _mirrored) ApplyTouchLayout();
}

void SettingsPanelUI::OpenSettings() {
    engine::GameObject* p = panel.Get();
    if (!p) return;
    p->SetActive(true);
    // The labels are filled at each opening, as the values may have changed while the panel was
    // closed.
    ShowValues();
    GetWorld().Ui().ClearSelection();
    GetWorld().Ui().SetSelected(firstSelected.Get());
}

void SettingsPanelUI::CloseSettings() {
    if (engine::GameObject* p = panel.Get()) p->SetActive(false);
    GetWorld().Ui().ClearSelection();
}

void SettingsPanelUI::ToggleSound() {
    PlayerSettings::Toggle(GetWorld().GetSettings(), PlayerSettings::SoundKey);
    ShowValues();
}

void SettingsPanelUI::ToggleVibration() {
    PlayerSettings::Toggle(GetWorld().GetSettings(), PlayerSettings::VibrationKey);
    ShowValues();
}

void SettingsPanelUI::ToggleLeftHanded() {
    PlayerSettings::Toggle(GetWorld().GetSettings(), PlayerSettings::LeftHandedKey);
    ShowValues();
    ApplyTouchLayout();
}

void SettingsPanelUI::ShowValues() {
    const engine::Settings& s = GetWorld().GetSettings();
    ShowChoice(soundText, "SOUND: ON", "SOUND: OFF", PlayerSettings::SoundOn(s));
    ShowChoice(vibrationText, "VIBRATION: ON", "VIBRATION: OFF", PlayerSettings::VibrationOn(s));
    ShowChoice(leftHandedText, "LEFT-HANDED: ON", "LEFT-HANDED: OFF",
               PlayerSettings::LeftHanded(s));
}

void SettingsPanelUI::ApplyTouchLayout() {
    const bool want = PlayerSettings::LeftHanded(GetWorld().GetSettings());
    // Mirror flips whatever it finds and does not know which side is wanted, so a second run for
    // the same choice would undo the first.
    if (want == _mirrored) return;
    // Noted even when there is no canvas, so OnFrame does not try again every frame.
    _mirrored = want;
    if (engine::RectTransform* canvas = touchControls.Get())
        for (engine::Transform* child : canvas->transform()->Children()) Mirror(*child);
}

// Mirroring twice gives the authored layout back.
void SettingsPanelUI::Mirror(engine::Transform& transform) {
    auto* rect = transform.gameObject()->GetComponent<engine::RectTransform>();
    if (rect && ChangesSides(*rect)) {
        // Kept because the next line overwrites it. Anchors 0.0 to 0.4 become 0.6 to 1.0, a pivot
        // of 0.25 becomes 0.75 and an offset of 30 becomes -30; min and max trade places, so min
        // stays the smaller.
        const float minX = rect->anchorMin.x;
        rect->anchorMin.x = 1.0f - rect->anchorMax.x;
        rect->anchorMax.x = 1.0f - minX;
        rect->pivot.x = 1.0f - rect->pivot.x;
        rect->anchoredPosition.x = -rect->anchoredPosition.x;
        // The children go along with their parent; flipping them too would mirror the inside of
        // the control.
        return;
    }
    // Reached for a node without a rect, a full-width group or one anchored at the top: it stays
    // put, and its children are judged by their own anchors.
    for (engine::Transform* child : transform.Children()) Mirror(*child);
}

}  // namespace Stovenic::UI

using Stovenic::UI::SettingsPanelUI;

STOVENIC_REGISTER_COMPONENT(SettingsPanelUI, "SettingsPanelUI") {
    t.Field("panel", &SettingsPanelUI::panel);
    t.Field("firstSelected", &SettingsPanelUI::firstSelected);
    t.Field("soundText", &SettingsPanelUI::soundText);
    t.Field("vibrationText", &SettingsPanelUI::vibrationText);
    t.Field("leftHandedText", &SettingsPanelUI::leftHandedText);
    t.Field("touchControls", &SettingsPanelUI::touchControls);
}

STOVENIC_REGISTER_OPERATION(Stovenic::UI::SettingsPanelUI, OpenSettings);
STOVENIC_REGISTER_OPERATION(Stovenic::UI::SettingsPanelUI, CloseSettings);
STOVENIC_REGISTER_OPERATION(Stovenic::UI::SettingsPanelUI, ToggleSound);
STOVENIC_REGISTER_OPERATION(Stovenic::UI::SettingsPanelUI, ToggleVibration);
STOVENIC_REGISTER_OPERATION(Stovenic::UI::SettingsPanelUI, ToggleLeftHanded);
