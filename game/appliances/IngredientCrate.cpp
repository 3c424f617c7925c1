#include "game/appliances/IngredientCrate.h"

#include "engine/log/Log.h"
#include "engine/math/Quat.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace Stovenic::Appliances {

const int IngredientCrate::OpenHash = engine::Animator::StringToHash("Open");

void IngredientCrate::OnCreate() {
    Interactable::OnCreate();
    _animator = GetComponentInChildren<engine::Animator>();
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

// The clone is a root object of the scene at the slot, not a child of the crate; its own
// creation step has run by the time it is returned.
Model::Ingredient* IngredientCrate::MakeIngredient() {
    Model::Ingredient* prefab = ingredientPrefab.Get();
    if (!prefab) {
        engine::Log::ErrorAt(gameObject(), "[IngredientCrate] ingredientPrefab is not set on ",
                             gameObject()->Name());
        return nullptr;
    }
    engine::GameObject* clone = gameObject()->GetScene().Instantiate(*prefab->gameObject());
    engine::Transform* point = Slot() ? Slot() : transform();
    clone->transform()->SetPositionAndRotation(point->Position(), engine::Quat::Identity());
    clone->SetActive(true);  // a template kept inactive still hands out a live ingredient
    return clone->GetComponent<Model::Ingredient>();
}

}  // namespace Stovenic::Appliances

using Stovenic::Appliances::IngredientCrate;

STOVENIC_REGISTER_COMPONENT(IngredientCrate, "IngredientCrate") {
    t.Base<Stovenic::Model::Interactable>();
    t.Field("ingredientPrefab", &IngredientCrate::ingredientPrefab);
}
