/*
 * Gathers handles to the kitchen's objects in a scene and answers questions about them. Refresh
 * fills the handles, and the lookups resolve them again on each call, passing over those that give
 * null. WaitingOrders does not use them: it searches the scene it is given every time.
 */
#include "play/KitchenView.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "game/data/IngredientData.h"
#include "game/model/IPickable.h"

namespace play {

namespace {

template <typename T>
void Collect(const engine::Scene& scene, std::vector<engine::Handle<T>>& out) {
    std::vector<T*> found;
    scene.FindAllActive(found);
    out.assign(found.begin(), found.end());
}

template <typename T>
T* First(const engine::Scene& scene) {
    return scene.FindFirstActive<T>();
}

}  // namespace

bool KitchenView::Refresh(const engine::Scene& scene) {
    input_ = First<Stovenic::Player::InputController>(scene);
    menus_ = First<Stovenic::UI::MenuPanelUI>(scene);
    const auto* input = input_.Get();
    // The chefs come from the input controller's own references, not from a search, so that index
    // 0 is its first player's chef whatever the scene's order. Without a controller all four are
    // none.
    chefs_[0] = input ? input->playerController1.Get() : nullptr;
    chefs_[1] = input ? input->playerController2.Get() : nullptr;
    chefs_[2] = input ? input->playerController3.Get() : nullptr;
    chefs_[3] = input ? input->playerController4.Get() : nullptr;
    Collect(scene, crates_);
    Collect(scene, boards_);
    Collect(scene, hobs_);
    Collect(scene, counters_);
    Collect(scene, plates_);
    Collect(scene, pots_);
    delivery_ = First<Stovenic::Appliances::DeliverCountertop>(scene);
    tray_ = First<Stovenic::Appliances::DishTray>(scene);
    sink_ = First<Stovenic::Appliances::Sink>(scene);
    trash_ = First<Stovenic::Appliances::Trash>(scene);

    std::vector<Station*> all;
    scene.FindAllActive(all);
    stations_.clear();
    for (Station* s : all)
        if (!dynamic_cast<Stovenic::Model::IPickable*>(s)) stations_.emplace_back(s);
    return IsReady();
}

bool KitchenView::IsReady() const {
    // Chefs 3 and 4, crates, counters, plates, pots and the trash are not required, so callers
    // must expect those to be missing.
    return input_ && menus_ && chefs_[0] && chefs_[1] && !boards_.empty() && !hobs_.empty() &&
           delivery_ && sink_ && tray_;
}

KitchenView::Crate* KitchenView::CrateOf(Kind kind) const {
    for (const auto& c : crates_) {
        const Crate* crate = c.Get();
        const auto* prefab = crate ? crate->ingredientPrefab.Get() : nullptr;
        // The kind is read from the prefab the crate refers to; the first match wins when several
        // crates offer the same kind.
        if (prefab && prefab->data && prefab->data->type == kind) return c.Get();
    }
    return nullptr;
}

KitchenView::Hob* KitchenView::HobUnder(const Pot& pot) const {
    // Found from the hob's side, by comparing what its slot holds with this very pot; none when
    // the pot stands on no hob.
    for (const auto& h : hobs_)
        if (Hob* hob = h.Get(); hob && PotOn(*hob) == &pot) return hob;
    return nullptr;
}

KitchenView::Plate* KitchenView::CleanPlateOn(const Counter& counter) const {
    Plate* plate = HeldBy<Plate>(counter);
    return plate && plate->IsClean() && plate->IsEmpty() ? plate : nullptr;
}

bool KitchenView::KindIn(const Pot& pot, Kind& kind) {
    // The first ingredient present decides, whatever follows it; `kind` is left untouched when
    // there is none.
    for (const auto* ingredient : pot.Ingredients())
        if (ingredient) return kind = ingredient->Type(), true;
    return false;
}

bool KitchenView::KindOf(const Order& order, Kind& kind) {
    for (const auto& data : order.Ingredients())
        if (const auto* d = data.Get()) return kind = d->type, true;
    return false;
}

void KitchenView::WaitingOrders(const engine::Scene& scene, std::vector<Order*>& out) const {
    out.clear();
    scratch_.clear();
    scene.FindAllActive(scratch_);
    for (Order* order : scratch_)
        if (order->OrderData() && !order->IsDelivered()) out.push_back(order);
    // Stable, so orders with equal arrival times keep the order the search found them in.
    std::stable_sort(out.begin(), out.end(), [](const Order* a, const Order* b) {
        return a->ArrivalTime() < b->ArrivalTime();
    });
}

}  // namespace play
