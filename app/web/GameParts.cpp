/*
 * Looks up the game manager, the input controller and the menu panel in a scene and keeps them as
 * handles, which each query resolves again when called. Find has to run for a scene before the
 * chef and menu queries can speak about it. A part that resolves to null makes them answer null, 0
 * or false. The ad and selection queries ask the world directly and do not depend on Find.
 */
#include "app/web/GameParts.h"

#include <vector>

#include "engine/ads/HouseAdsProvider.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/World.h"
#include "game/managers/GameManager.h"
#include "game/player/InputController.h"
#include "game/player/PlayerController.h"
#include "game/ui/MenuPanelUI.h"

namespace web {

namespace {

template <typename T>
T* FirstInScene(const engine::Scene& scene) {
    std::vector<T*> found;
    scene.FindAll(found);
    return found.empty() ? nullptr : found.front();
}

bool IsOpen(const engine::Handle<engine::GameObject>& menu) {
    const engine::GameObject* object = menu.Get();
    return object && object->ActiveInHierarchy();
}

}  // namespace

// All three handles are overwritten, so a part the new scene lacks becomes null instead of still
// referring to the previous scene.
void GameParts::Find(const engine::Scene& scene) {
    manager_ = FirstInScene<Stovenic::Managers::GameManager>(scene);
    input_ = FirstInScene<Stovenic::Player::InputController>(scene);
    menus_ = FirstInScene<Stovenic::UI::MenuPanelUI>(scene);
}

Stovenic::Player::PlayerController* GameParts::Chef(int index) const {
    const Stovenic::Player::InputController* input = input_.Get();
    if (!input) return nullptr;
    if (index == 1) return input->playerController1.Get();
    if (index == 2) return input->playerController2.Get();
    if (index == 3) return input->playerController3.Get();
    if (index == 4) return input->playerController4.Get();
    return nullptr;
}

// Only chefs 1 and 2 are tried, and the lower index wins if both are active; chefs 3 and 4 are
// reached through Chef alone.
int GameParts::ActiveChefIndex() const {
    for (int i = 1; i <= 2; ++i)
        if (const auto* chef = Chef(i); chef && chef->IsActive()) return i;
    return 0;
}

Stovenic::Player::PlayerController* GameParts::ActiveChef() const {
    // With no active chef the index is 0, for which Chef returns null.
    return Chef(ActiveChefIndex());
}

bool GameParts::InitialMenuOpen() const {
    const Stovenic::UI::MenuPanelUI* menus = menus_.Get();
    return menus && IsOpen(menus->initialMenu);
}

bool GameParts::PauseMenuOpen() const {
    const Stovenic::UI::MenuPanelUI* menus = menus_.Get();
    return menus && IsOpen(menus->pauseMenu);
}

bool GameParts::GameOverMenuOpen() const {
    const Stovenic::UI::MenuPanelUI* menus = menus_.Get();
    return menus && IsOpen(menus->gameOverMenu);
}

bool GameParts::GameplayControls() const {
    const Stovenic::Player::InputController* input = input_.Get();
    engine::PlayerInput* playerInput = input ? input->playerInput.Get() : nullptr;
    const engine::InputActionMap* map = playerInput ? playerInput->CurrentActionMap() : nullptr;
    return map && map->Name() == Stovenic::Player::InputController::ActionMapGameplay;
}

bool GameParts::CloseInterstitial() const {
    // The cast gives null for any other kind of ad provider, and the answer is then false.
    auto* house = dynamic_cast<engine::HouseAdsProvider*>(&world_.Ads());
    return house && house->CloseInterstitial();
}

bool GameParts::MenuHasSelection() const {
    const engine::GameObject* selected = world_.Ui().Selected();
    return selected && selected->ActiveInHierarchy();
}

bool GameParts::InterstitialShowing() const {
    const auto* house = dynamic_cast<const engine::HouseAdsProvider*>(&world_.Ads());
    return house && house->Interstitial().showing;
}

}  // namespace web
