#pragma once

#include "game/model/IPickable.h"
#include "game/model/Interactable.h"

namespace Stovenic::Appliances {

// The stove: holds one cooking pot and nothing else. A pot put on it cooks, or starts burning
// when its soup is already done; taking it off pauses either. While a pot stands here, whatever
// an avatar drops on the hob goes to the pot.
class Hob : public Model::Interactable {
  public:
    bool TryToDropIntoSlot(Model::IPickable* pickableToDrop) override;
    Model::IPickable* TryToPickUpFromSlot(Model::IPickable* playerHoldPickable) override;

  protected:
    // A pot authored on the hob starts cooking once every object of the scene exists.
    void OnFirstFrame() override;

  private:
    bool TryDropIfNotOccupied(Model::IPickable* pickable);
};

}  // namespace Stovenic::Appliances
