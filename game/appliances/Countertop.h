#pragma once

#include "game/model/IPickable.h"
#include "game/model/Interactable.h"

namespace Stovenic::Appliances {

// A counter that holds any one item. An item standing on it is a target of its own: drops onto
// a counter holding a pot, a plate or an ingredient go to that item.
class Countertop : public Model::Interactable {
  public:
    bool TryToDropIntoSlot(Model::IPickable* pickableToDrop) override;
    Model::IPickable* TryToPickUpFromSlot(Model::IPickable* playerHoldPickable) override;

  private:
    bool TryDropIfNotOccupied(Model::IPickable* pickable);
};

}  // namespace Stovenic::Appliances
