/*
 * Decides once, at creation, whether the guided kitchen is on offer, then keeps the offer panel in
 * step with the initial menu every frame. The offer ends for good when the level starts here,
 * which stores the done flag in the settings. Taking the offer just loads the guided scene.
 */
#include "game/ui/GuidedKitchenOffer.h"

#include <vector>

#include "engine/reflect/OperationRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/data/PlayerSettings.h"
#include "game/managers/GameManager.h"
#include "game/ui/KitchenGuide.h"
#include "game/ui/MenuPanelUI.h"

namespace Stovenic::UI {

void GuidedKitchenOffer::OnCreate() {
    std::vector<KitchenGuide*> guides;
    GetWorld().GetScene().FindAll(guides);
    // A KitchenGuide in the scene marks it as the guided one, where the offer stays off whatever
    // the settings say.
    _offered = guides.empty() && !Data::PlayerSettings::GuidedDone(GetWorld().GetSettings());
    if (engine::GameObject* p = panel.Get()) p->SetActive(false);
}

void GuidedKitchenOffer::OnEnable() {
    Managers::GameManager::OnLevelStart.Add<&GuidedKitchenOffer::HandleLevelStart>(this);
}

void GuidedKitchenOffer::OnDisable() {
    Managers::GameManager::OnLevelStart.Remove<&GuidedKitchenOffer::HandleLevelStart>(this);
}

void GuidedKitchenOffer::OnFrame() {
    engine::GameObject* p = panel.Get();
    if (!p) return;
    const bool shown = _offered && MenuPanelUI::InitialMenuOpen();
    if (p->ActiveSelf() != shown) p->SetActive(shown);
    engine::CanvasGroup* group = panelGroup.Get();
    const engine::CanvasGroup* menu = menuGroup.Get();
    // Copies the menu's alpha each frame so that both fade together.
    if (shown && group && menu) group->alpha = menu->alpha;
}

void GuidedKitchenOffer::HandleLevelStart() {
    // In the guided scene this return keeps a mere level start from storing the done flag.
    if (!_offered) return;
    _offered = false;  // declined: the kitchen was started instead
    Data::PlayerSettings::Set(GetWorld().GetSettings(), Data::PlayerSettings::GuidedDoneKey, true);
}

void GuidedKitchenOffer::PlayGuidedKitchen() {
    // The flag is not stored here, so a player who leaves the guided scene early can be offered it
    // again.
    if (!_offered) return;
    GetWorld().LoadScene(guidedScene);
}

}  // namespace Stovenic::UI

using Stovenic::UI::GuidedKitchenOffer;

STOVENIC_REGISTER_COMPONENT(GuidedKitchenOffer, "GuidedKitchenOffer") {
    t.Field("panel", &GuidedKitchenOffer::panel);
    t.Field("panelGroup", &GuidedKitchenOffer::panelGroup);
    t.Field("menuGroup", &GuidedKitchenOffer::menuGroup);
    t.Field("guidedScene", &GuidedKitchenOffer::guidedScene);
}

STOVENIC_REGISTER_OPERATION(Stovenic::UI::GuidedKitchenOffer, PlayGuidedKitchen);
