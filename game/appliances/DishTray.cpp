/*
 * Stacks returned plates by attaching each to the slot of the one before, and gives up the whole
 * stack in one pickup.
 */
#include "game/appliances/DishTray.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/appliances/Plate.h"

namespace Stovenic::Appliances {

DishTray::DishTray() { _dirtyPlates.reserve(PileRoom); }

void DishTray::AddDirtyPlate(Plate* plate) {
    if (!plate) return;
    // With no plate below, or one that no longer exists, the new plate goes into the tray's own
    // slot.
    Plate* top = _dirtyPlates.empty() ? nullptr : _dirtyPlates.back().Get();
    engine::Transform* anchor = top ? top->Slot() : Slot();
    AttachToPoint(*plate->gameObject(), anchor);
    _dirtyPlates.emplace_back(plate);
}

bool DishTray::TryToDropIntoSlot(Model::IPickable*) { return false; }

// The rest of the pile travels with the bottom plate as its descendants.
Model::IPickable* DishTray::TryToPickUpFromSlot(Model::IPickable* playerHoldPickable) {
    if (playerHoldPickable || _dirtyPlates.empty()) return nullptr;
    // Fetched before the list is cleared; afterwards the tray starts a new pile.
    Plate* bottom = _dirtyPlates.front().Get();
    _dirtyPlates.clear();
    return bottom;
}

}  // namespace Stovenic::Appliances

using Stovenic::Appliances::DishTray;

STOVENIC_REGISTER_COMPONENT(DishTray, "DishTray") { t.Base<Stovenic::Model::Interactable>(); }
