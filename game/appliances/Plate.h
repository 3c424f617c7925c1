#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/model/IPickable.h"
#include "game/model/Ingredient.h"
#include "game/model/Interactable.h"

namespace Stovenic::Appliances {

// Carries a finished soup to the delivery counter. Contents arrive only by transfer: a whole
// soup from a finished pot, or the contents of another plate. A delivered plate comes back dirty
// and is washed before it takes a soup again.
class Plate : public Model::Interactable, public Model::IPickable {
  public:
    static constexpr int MaxNumberIngredients = 4;
    // The ingredients of every soup a plate carries stay hidden in its slot after the plate is
    // emptied, so the slot has room from the start for the soups of a whole level.
    static constexpr std::size_t SlotRoomForSoups = 64;

    // Authored.
    std::vector<engine::Handle<engine::Image>> ingredientUISlots;  // one icon per content position
    engine::Handle<engine::Material> cleanMaterial;
    engine::Handle<engine::Material> dirtyMaterial;
    engine::Handle<engine::MeshRenderer> meshRenderer;  // takes the clean or dirty look
    engine::Handle<engine::Transform> soup;             // shown while the plate holds a soup
    engine::Handle<engine::Image> soupMark;  // over the soup: its kind's mark, as on the cards

    Plate();

    bool IsClean() const { return _isClean; }
    const std::vector<Model::Ingredient*>& Ingredients() const { return _ingredients; }
    bool IsEmpty() const { return _ingredients.empty(); }

    // Takes a whole content list, but only onto an empty plate.
    bool AddIngredients(const std::vector<Model::Ingredient*>& ingredients);
    // Forgets the contents; the ingredient objects stay where they are, hidden.
    void RemoveAllIngredients();
    // The soup rule (Model::SoupRule), telling the player in the log why a list is no soup.
    static bool CheckSoupIngredients(const std::vector<Model::Ingredient*>* ingredients);
    void SetClean();
    void SetDirty();

    bool TryToDropIntoSlot(Model::IPickable* pickableToDrop) override;
    Model::IPickable* TryToPickUpFromSlot(Model::IPickable* playerHoldPickable) override;

    engine::GameObject* gameObject() const override { return Interactable::gameObject(); }
    void Pick() override;
    void Drop() override;

  protected:
    void OnCreate() override;

  private:
    void Setup();
    void UpdateIconsUI();
    void EnableSoup(Model::Ingredient& ingredientSample);
    void DisableSoup();
    bool StillExists(std::size_t index) const;

    engine::Handle<engine::Material> _soupMaterial;
    engine::Handle<engine::Rigidbody> _rigidbody;
    engine::Handle<engine::Collider> _collider;
    std::vector<Model::Ingredient*> _ingredients;
    // Mirrors _ingredients, so an ingredient destroyed meanwhile is noticed, not touched.
    std::vector<engine::Handle<Model::Ingredient>> _ingredientLives;
    bool _isClean = true;
};

}  // namespace Stovenic::Appliances
