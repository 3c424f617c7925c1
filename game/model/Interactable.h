#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/model/IPickable.h"

namespace Stovenic::Player {
class PlayerController;
}

namespace Stovenic::Model {

// Everything an avatar can face: stations and loose items. It may own a slot where one item
// sits, lights up while it is an avatar's nearest interactable, and answers the avatar's three
// requests: take what I carry, hand me something, and work here.
//
// The carrying contract, as the avatar uses it:
// - empty hands, facing a loose item: the item's Pick(), then the avatar carries it;
// - empty hands, facing anything else: TryToPickUpFromSlot(nullptr); a returned item is carried;
// - holding an item, facing nothing or a loose item: the item's Drop();
// - holding an item, facing anything else: TryToDropIntoSlot(item); true empties the hands
//   (the interactable owns the item now), false leaves the item with the avatar.
class Interactable : public engine::Component {
  public:
    // The shader property the kitchen's materials read: 1 lit, 0 normal.
    static const int Highlight;
    // Items the slot has room for from creation on, so that placing them needs no memory.
    static constexpr std::size_t SlotRoom = 8;

    // The child point where a held item sits; may be absent.
    engine::Transform* Slot() const { return slot.Get(); }
    // The item held in the slot, for code that only looks (tools, checks); nullptr when empty.
    IPickable* HeldPickable() const { return CurrentPickable(); }

    // The avatar's work request. The base only remembers the avatar.
    virtual void Interact(Player::PlayerController* playerController);
    // Lights this interactable and the interactable it holds.
    virtual void ToggleHighlightOn();
    virtual void ToggleHighlightOff();
    // True: the interactable took ownership of the item. False: the avatar keeps it (its
    // contents may still have moved).
    virtual bool TryToDropIntoSlot(IPickable* pickableToDrop) = 0;
    // The item the avatar is to carry from now on, or nullptr. The avatar passes nullptr.
    virtual IPickable* TryToPickUpFromSlot(IPickable* playerHoldPickable) = 0;

    // For type registration: the authored slot field.
    static constexpr auto SlotField() { return &Interactable::slot; }

  protected:
    // Derived creation steps run this first.
    void OnCreate() override;

    // The item held in the slot, or nullptr (also once that item has been destroyed).
    IPickable* CurrentPickable() const;
    void SetCurrentPickable(IPickable* pickable);

    // Places an item the way every station does: it becomes CurrentPickable, a child of the
    // slot, at the slot's world position with the identity rotation.
    void PlaceIntoSlot(IPickable* pickable);
    // Makes `item` a child of `point` at the point's world position with the identity rotation.
    // Without a point the item is placed on this interactable itself.
    void AttachToPoint(engine::GameObject& item, engine::Transform* point) const;
    // Switches a handed-out item's highlight off when the item is itself an interactable.
    static void ToggleHighlightOffOf(IPickable* pickable);

    engine::Handle<engine::Transform> slot;  // authored
    engine::Handle<Player::PlayerController> LastPlayerControllerInteracting;

  private:
    void CacheMeshRenderers();
    void CacheMeshRenderersRecursivelyIgnoringSlot(engine::Transform& root);
    void CheckSlotOccupied();
    void ChangePropertyBlock(bool highlight);

    IPickable* _currentPickable = nullptr;
    engine::Handle<engine::Object> _currentPickableObject;  // tells a destroyed item apart
    std::vector<engine::Handle<engine::MeshRenderer>> _meshes;
    std::unique_ptr<engine::MaterialPropertyBlock> _materialBlock;
};

}  // namespace Stovenic::Model
