#pragma once

#include "engine/core/Handle.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/IngredientData.h"
#include "game/data/IngredientStatus.h"
#include "game/data/IngredientType.h"
#include "game/model/IPickable.h"
#include "game/model/Interactable.h"

namespace Stovenic::Model {

// One piece of food in the kitchen. Its kind, times and looks come from its authored record; it
// starts Raw (or Processed, when authored so), is chopped on a board, goes into a pot and with
// the soup onto a plate. Nothing can be put onto an ingredient.
class Ingredient : public Interactable, public IPickable {
  public:
    engine::Handle<Data::IngredientData> data;                            // authored
    Data::IngredientStatus startingStatus = Data::IngredientStatus::Raw;  // authored

    Data::IngredientStatus Status() const { return _status; }

    // The record's values. Without a record the ingredient reads like a fresh record.
    Data::IngredientType Type() const;
    engine::Color BaseColor() const;
    float ProcessTime() const;
    float CookTime() const;
    engine::Sprite* SpriteUI() const;
    engine::Sprite* SoupMarkUI() const;

    void ChangeToProcessed();
    void ChangeToCooked();
    // Pots and plates hide the ingredients they hold.
    void SetMeshRendererEnabled(bool enable);

    bool TryToDropIntoSlot(IPickable* pickableToDrop) override;
    IPickable* TryToPickUpFromSlot(IPickable* playerHoldPickable) override;

    engine::GameObject* gameObject() const override { return Interactable::gameObject(); }
    void Pick() override;
    void Drop() override;

  protected:
    void OnCreate() override;

  private:
    void Setup();
    void ReserveMeshRoom(const Data::IngredientData& record);
    void SetMesh(const std::string& mesh);

    engine::Handle<engine::Rigidbody> _rigidbody;
    engine::Handle<engine::Collider> _collider;
    engine::Handle<engine::MeshRenderer> _meshRenderer;
    engine::Handle<engine::MeshFilter> _meshFilter;
    Data::IngredientStatus _status = Data::IngredientStatus::Raw;
};

}  // namespace Stovenic::Model
