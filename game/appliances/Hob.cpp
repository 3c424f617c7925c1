/*
 * Keeps a pot's cooking in step with its place on the stove: DroppedIntoHob when it arrives or was
 * authored there, RemovedFromHob when it leaves.
 */
#include "game/appliances/Hob.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/appliances/CookingPot.h"

namespace Stovenic::Appliances {

using Model::IPickable;

void Hob::OnFirstFrame() {
    if (auto* pot = dynamic_cast<CookingPot*>(CurrentPickable())) pot->DroppedIntoHob();
}

// An occupied hob hands the drop to its pot and returns the pot's answer; if the held item is no
// pot, the drop is refused.
bool Hob::TryToDropIntoSlot(IPickable* pickableToDrop) {
    if (IPickable* held = CurrentPickable()) {
        auto* pot = dynamic_cast<CookingPot*>(held);
        return pot ? pot->TryToDropIntoSlot(pickableToDrop) : false;
    }
    if (dynamic_cast<CookingPot*>(pickableToDrop)) return TryDropIfNotOccupied(pickableToDrop);
    return false;
}

bool Hob::TryDropIfNotOccupied(IPickable* pickable) {
    if (CurrentPickable()) return false;
    PlaceIntoSlot(pickable);
    // Told only after PlaceIntoSlot, once the slot holds the pot.
    if (auto* pot = dynamic_cast<CookingPot*>(CurrentPickable())) pot->DroppedIntoHob();
    return true;
}

IPickable* Hob::TryToPickUpFromSlot(IPickable* /*playerHoldPickable*/) {
    IPickable* held = CurrentPickable();
    if (!held) return nullptr;
    ToggleHighlightOffOf(held);
    if (auto* pot = dynamic_cast<CookingPot*>(held)) pot->RemovedFromHob();
    SetCurrentPickable(nullptr);
    return held;
}

}  // namespace Stovenic::Appliances

using Stovenic::Appliances::Hob;
using Stovenic::Model::Interactable;

STOVENIC_REGISTER_COMPONENT(Hob, "Hob") { t.Base<Interactable>(); }
