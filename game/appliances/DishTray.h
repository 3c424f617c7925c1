#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Handle.h"
#include "game/model/IPickable.h"
#include "game/model/Interactable.h"

namespace Stovenic::Appliances {

class Plate;

// Where handed-in plates come back dirty. Returned plates form one pile, each hanging in the
// slot of the plate below; an avatar with empty hands takes the whole pile by its bottom plate.
// Nothing can be put on the tray.
class DishTray : public Model::Interactable {
  public:
    // Plates the pile has room for from creation on.
    static constexpr std::size_t PileRoom = 8;

    DishTray();

    // A returned plate arrives, already empty and dirty; it goes on top of the pile.
    void AddDirtyPlate(Plate* plate);

    bool TryToDropIntoSlot(Model::IPickable* pickableToDrop) override;
    Model::IPickable* TryToPickUpFromSlot(Model::IPickable* playerHoldPickable) override;

    // The pile in arrival order; the first is the bottom plate.
    const std::vector<engine::Handle<Plate>>& DirtyPlates() const { return _dirtyPlates; }

  private:
    std::vector<engine::Handle<Plate>> _dirtyPlates;
};

}  // namespace Stovenic::Appliances
