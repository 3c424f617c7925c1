#pragma once

#include "engine/routine/Routine.h"
#include "game/model/IPickable.h"
#include "game/model/Interactable.h"

namespace Stovenic::Appliances {

// The bin. A carried ingredient is taken, spun and shrunk for a second and destroyed; a pot or
// a plate is emptied and stays in the avatar's hands. Nothing comes out of the bin.
class Trash : public Model::Interactable {
  public:
    static constexpr float TotalAnimTime = 1.0f;  // seconds of game time
    static constexpr float AngularSpeed = 1.0f;   // degrees about the item's up axis per frame

    bool TryToDropIntoSlot(Model::IPickable* pickableToDrop) override;
    Model::IPickable* TryToPickUpFromSlot(Model::IPickable* playerHoldPickable) override;

  private:
    engine::Routine AnimateAndDestroy(Model::IPickable* pickable);
};

}  // namespace Stovenic::Appliances
