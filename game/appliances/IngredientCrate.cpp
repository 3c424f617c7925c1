#include "game/appliances/IngredientCrate.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/math/Quat.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace Stovenic::Appliances {

const int IngredientCrate::OpenHash = engine::Animator::StringToHash("Open");

void IngredientCrate::OnCreate() {
    Interactable::OnCreate();
    _animator = GetComponentInChildren<engine::Animator>();
    if (const Model::Ingredient* prefab = ingredientPrefab.Get()) FillStock(*prefab);
}

bool IngredientCrate::TryToDropIntoSlot(Model::IPickable* pickableToDrop) {
    if (CurrentPickable() || !pickableToDrop) return false;
    PlaceIntoSlot(pickableToDrop);
    return true;
}

Model::IPickable* IngredientCrate::TryToPickUpFromSlot(Model::IPickable*) {
    if (Model::IPickable* held = CurrentPickable()) {
        ToggleHighlightOffOf(held);
        SetCurrentPickable(nullptr);
        return held;
    }
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(OpenHash);
    return MakeIngredient();
}

std::size_t IngredientCrate::StockLeft() const {
    return static_cast<std::size_t>(
        std::count_if(_stock.begin() + static_cast<std::ptrdiff_t>(_nextInStock), _stock.end(),
                      [](const engine::Handle<engine::GameObject>& copy) {
                          return copy && !copy->IsDestroyRequested();
                      }));
}

// Each copy is made as a take would make it, creation step and all, and then put away
// inactive: nothing in play sees it, no collider or body of it takes part, and handing it out
// later only has to place it and switch it on.
void IngredientCrate::FillStock(const Model::Ingredient& prefab) {
    int size = stockSize;
    if (size < 0 || size > MaxStockSize) {
        size = std::clamp(size, 0, MaxStockSize);
        engine::Log::WarningAt(gameObject(), "[IngredientCrate] stockSize ", stockSize, " on ",
                               gameObject()->Name(), " is outside 0 to ", MaxStockSize,
                               "; the crate keeps ", size);
    }
    _stock.reserve(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        engine::GameObject* copy = CopyTemplate(prefab);
        copy->SetActive(false);
        _stock.emplace_back(copy);
    }
}

engine::GameObject* IngredientCrate::TakeFromStock() {
    while (_nextInStock < _stock.size()) {
        engine::GameObject* copy = _stock[_nextInStock++].Get();
        if (copy && !copy->IsDestroyRequested()) return copy;
    }
    return nullptr;
}

// A root object of the scene, active, with its creation step run.
engine::GameObject* IngredientCrate::CopyTemplate(const Model::Ingredient& prefab) {
    engine::GameObject* copy = gameObject()->GetScene().Instantiate(*prefab.gameObject());
    copy->SetActive(true);  // a template kept inactive still gives a live ingredient
    return copy;
}

// The ingredient is a root object of the scene at the slot, not a child of the crate; its own
// creation step has run by the time it is returned.
Model::Ingredient* IngredientCrate::MakeIngredient() {
    const Model::Ingredient* prefab = ingredientPrefab.Get();
    if (!prefab) {
        engine::Log::ErrorAt(gameObject(), "[IngredientCrate] ingredientPrefab is not set on ",
                             gameObject()->Name());
        return nullptr;
    }
    engine::GameObject* stocked = TakeFromStock();
    engine::GameObject* ingredient = stocked ? stocked : CopyTemplate(*prefab);
    engine::Transform* point = Slot() ? Slot() : transform();
    ingredient->transform()->SetPositionAndRotation(point->Position(), engine::Quat::Identity());
    ingredient->SetActive(true);
    return ingredient->GetComponent<Model::Ingredient>();
}

}  // namespace Stovenic::Appliances

using Stovenic::Appliances::IngredientCrate;

STOVENIC_REGISTER_COMPONENT(IngredientCrate, "IngredientCrate") {
    t.Base<Stovenic::Model::Interactable>();
    t.Field("ingredientPrefab", &IngredientCrate::ingredientPrefab);
    t.Field("stockSize", &IngredientCrate::stockSize);
}
