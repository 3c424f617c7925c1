#pragma once

#include "engine/core/Handle.h"
#include "engine/gfx/Animator.h"
#include "game/model/IPickable.h"
#include "game/model/Ingredient.h"
#include "game/model/Interactable.h"

namespace Stovenic::Appliances {

// Hands out a fresh ingredient of its kind at every take with empty hands, without limit. It
// also serves as a one-item shelf: an item put on it is handed back first.
class IngredientCrate : public Model::Interactable {
  public:
    // The id of the crate's "Open" animation trigger.
    static const int OpenHash;

    // Authored: the template cloned for each new ingredient.
    engine::Handle<Model::Ingredient> ingredientPrefab;

    bool TryToDropIntoSlot(Model::IPickable* pickableToDrop) override;
    Model::IPickable* TryToPickUpFromSlot(Model::IPickable* playerHoldPickable) override;

  protected:
    void OnCreate() override;

  private:
    Model::Ingredient* MakeIngredient();

    engine::Handle<engine::Animator> _animator;
};

}  // namespace Stovenic::Appliances
