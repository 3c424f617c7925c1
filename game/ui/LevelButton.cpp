/*
 * Turns a press of the Button on its own object into LevelSelectUI::Choose for the authored level,
 * listening only while enabled, and lets the level select write the labels and the lock state
 * through Show.
 */
#include "game/ui/LevelButton.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/ui/LevelSelectUI.h"

namespace Stovenic::UI {

void LevelButton::OnCreate() { _button = gameObject()->GetComponent<engine::Button>(); }

void LevelButton::OnEnable() {
    if (engine::Button* b = _button.Get()) b->OnClick.Add<&LevelButton::HandleClick>(this);
}

void LevelButton::OnDisable() {
    if (engine::Button* b = _button.Get()) b->OnClick.Remove<&LevelButton::HandleClick>(this);
}

void LevelButton::Show(const char* titleText, const char* infoText, bool open) {
    if (engine::TextLabel* t = title.Get()) t->SetText(titleText);
    if (engine::TextLabel* i = info.Get()) i->SetText(infoText);
    if (engine::Button* b = _button.Get()) b->interactable = open;
}

void LevelButton::HandleClick() {
    // No lock check is needed here: Choose itself refuses a level that is locked or out of range.
    if (LevelSelectUI* select = levelSelect.Get()) select->Choose(level);
}

}  // namespace Stovenic::UI

using Stovenic::UI::LevelButton;

STOVENIC_REGISTER_COMPONENT(LevelButton, "LevelButton") {
    t.Required("levelSelect", &LevelButton::levelSelect);
    t.Field("level", &LevelButton::level);
    t.Field("title", &LevelButton::title);
    t.Field("info", &LevelButton::info);
}
