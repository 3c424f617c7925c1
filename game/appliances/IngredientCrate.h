#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/gfx/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/model/IPickable.h"
#include "game/model/Ingredient.h"
#include "game/model/Interactable.h"

namespace Stovenic::Appliances {

// Hands out a fresh ingredient of its kind at every take with empty hands, without limit. It
// also serves as a one-item shelf: an item put on it is handed back first.
//
// So that a take during play builds no new object, the crate copies its template a number of
// times when it is created and keeps the copies hidden, inactive and out of play; a take hands
// out the oldest of them. Once they are all out it copies the template at each take.
class IngredientCrate : public Model::Interactable {
  public:
    // The id of the crate's "Open" animation trigger.
    static const int OpenHash;
    // The largest stock a crate makes; a larger authored stock is cut to this.
    static constexpr int MaxStockSize = 100;

    // Authored: the template copied for each new ingredient.
    engine::Handle<Model::Ingredient> ingredientPrefab;
    // Authored: how many copies of the template the crate makes ready when it is created.
    int stockSize = 8;

    bool TryToDropIntoSlot(Model::IPickable* pickableToDrop) override;
    Model::IPickable* TryToPickUpFromSlot(Model::IPickable* playerHoldPickable) override;

    // The copies still waiting in the crate.
    std::size_t StockLeft() const;

  protected:
    void OnCreate() override;

  private:
    void FillStock(const Model::Ingredient& prefab);
    engine::GameObject* TakeFromStock();
    engine::GameObject* CopyTemplate(const Model::Ingredient& prefab);
    Model::Ingredient* MakeIngredient();

    engine::Handle<engine::Animator> _animator;
    std::vector<engine::Handle<engine::GameObject>> _stock;  // oldest first
    std::size_t _nextInStock = 0;
};

}  // namespace Stovenic::Appliances
