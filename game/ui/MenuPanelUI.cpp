#include "game/ui/MenuPanelUI.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/world/World.h"

namespace Stovenic::UI {

void MenuPanelUI::OnCreate() {
    SetMenuActive(initialMenu, false);
    SetMenuActive(pauseMenu, false);
    SetMenuActive(gameOverMenu, false);
}

void MenuPanelUI::InitialMenuSetActive(bool active) {
    if (MenuPanelUI* panel = Instance()) SetMenuActive(panel->initialMenu, active);
}

void MenuPanelUI::PauseUnpause() {
    MenuPanelUI* panel = Instance();
    if (!panel) return;
    if (IsOpen(panel->pauseMenu))
        panel->Close(panel->pauseMenu);
    else
        panel->Open(panel->pauseMenu);
}

void MenuPanelUI::GameOverMenu() {
    MenuPanelUI* panel = Instance();
    if (!panel) return;
    if (IsOpen(panel->gameOverMenu)) {
        panel->Close(panel->gameOverMenu);
        return;
    }
    if (IsOpen(panel->pauseMenu)) PauseUnpause();
    panel->Open(panel->gameOverMenu);
}

bool MenuPanelUI::IsOpen(const engine::Handle<engine::GameObject>& menu) {
    const engine::GameObject* go = menu.Get();
    return go && go->ActiveInHierarchy();
}

void MenuPanelUI::SetMenuActive(const engine::Handle<engine::GameObject>& menu, bool active) {
    if (engine::GameObject* go = menu.Get()) go->SetActive(active);
}

void MenuPanelUI::Open(const engine::Handle<engine::GameObject>& menu) {
    SetMenuActive(menu, true);
    GetWorld().SetTimeScale(0.0f);
}

void MenuPanelUI::Close(const engine::Handle<engine::GameObject>& menu) {
    SetMenuActive(menu, false);
    GetWorld().SetTimeScale(1.0f);
}

}  // namespace Stovenic::UI

using Stovenic::UI::MenuPanelUI;

STOVENIC_REGISTER_COMPONENT(MenuPanelUI, "MenuPanelUI") {
    t.Field("initialMenu", &MenuPanelUI::initialMenu);
    t.Field("pauseMenu", &MenuPanelUI::pauseMenu);
    t.Field("gameOverMenu", &MenuPanelUI::gameOverMenu);
}
