/*
 * Holds one item in its slot and decides whether a drop is meant for the counter or for that item.
 * An empty counter takes what it is given, while an occupied one forwards the drop or refuses it.
 * Picking up releases the item and frees the slot for the next drop.
 */
#include "game/appliances/Countertop.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/appliances/CookingPot.h"
#include "game/appliances/Plate.h"
#include "game/model/Ingredient.h"

namespace Stovenic::Appliances {

namespace {
// The held items that take drops themselves: a pot takes ingredients and soup, a plate soup, an
// ingredient refuses everything.
bool PassesDropsOn(Model::IPickable* held) {
    // Whatever is listed here must also be an Interactable, because the caller casts it to that
    // and uses the result unchecked.
    return dynamic_cast<CookingPot*>(held) || dynamic_cast<Model::Ingredient*>(held) ||
           dynamic_cast<Plate*>(held);
}
}  // namespace

bool Countertop::TryToDropIntoSlot(Model::IPickable* pickableToDrop) {
    engine::Log::Error("Drop");
    Model::IPickable* held = CurrentPickable();
    if (!held) return TryDropIfNotOccupied(pickableToDrop);
    // The held item's answer becomes the counter's own, so a refusal by the pot or plate reaches
    // the caller.
    if (PassesDropsOn(held))
        return dynamic_cast<Model::Interactable*>(held)->TryToDropIntoSlot(pickableToDrop);
    return false;
}

bool Countertop::TryDropIfNotOccupied(Model::IPickable* pickable) {
    engine::Log::Info("drop 2");
    if (CurrentPickable() || !pickable) return false;
    PlaceIntoSlot(pickable);
    return true;
}

Model::IPickable* Countertop::TryToPickUpFromSlot(Model::IPickable*) {
    engine::Log::Info("pickup");
    Model::IPickable* held = CurrentPickable();
    if (!held) return nullptr;
    // The highlight goes off while the item still belongs to the counter; clearing the slot
    // afterwards makes room for the next one.
    ToggleHighlightOffOf(held);
    SetCurrentPickable(nullptr);
    return held;
}

}  // namespace Stovenic::Appliances

using Stovenic::Appliances::Countertop;

STOVENIC_REGISTER_COMPONENT(Countertop, "Countertop") { t.Base<Stovenic::Model::Interactable>(); }
