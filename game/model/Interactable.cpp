/*
 * Shared behaviour of everything an avatar can face: one slot and one highlight. Creation gathers
 * the renderers and adopts an item already in the slot; after that, placing an item updates the
 * held pickable and its transform together. A highlight toggle writes one shared property block,
 * applies it to the cached renderers and passes the request on to the held item. The renderer list
 * is filled at creation, so renderers added later are not lit.
 */
#include "game/model/Interactable.h"

#include "engine/gfx/Shader.h"
#include "engine/math/Quat.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/player/PlayerController.h"

namespace Stovenic::Model {

const int Interactable::Highlight = engine::Shader::PropertyToID("Highlight_");

namespace {
// Objects with this exact name are slots: what sits below them belongs to another interactable.
constexpr std::string_view SlotObjectName = "Slot";
}  // namespace

void Interactable::OnCreate() {
    if (engine::Transform* point = slot.Get()) point->ReserveChildren(SlotRoom);
    _materialBlock = std::make_unique<engine::MaterialPropertyBlock>();
    // The key exists from the start, so a toggle only rewrites a value in place.
    _materialBlock->SetInt(Highlight, 0);
    // Must run before the ChangePropertyBlock call below, which reaches the renderers cached here.
    CacheMeshRenderers();
    CheckSlotOccupied();
    // Give every renderer its override now, so the first toggle already allocates nothing.
    ChangePropertyBlock(false);
}

void Interactable::CacheMeshRenderers() {
    if (auto* own = GetComponent<engine::MeshRenderer>()) _meshes.emplace_back(own);
    CacheMeshRenderersRecursivelyIgnoringSlot(*transform());
}

void Interactable::CacheMeshRenderersRecursivelyIgnoringSlot(engine::Transform& root) {
    for (engine::Transform* child : root.Children()) {
        engine::GameObject* object = child->gameObject();
        // Skips the slot object and its whole subtree, so a held item is lit through its own
        // toggle.
        if (object->Name() == SlotObjectName) continue;
        if (auto* renderer = object->GetComponent<engine::MeshRenderer>())
            _meshes.emplace_back(renderer);
        CacheMeshRenderersRecursivelyIgnoringSlot(*child);
    }
}

void Interactable::CheckSlotOccupied() {
    engine::Transform* slotTransform = slot.Get();
    if (!slotTransform) return;
    for (engine::Transform* child : slotTransform->Children()) {
        if (auto* pickable = child->gameObject()->GetComponent<IPickable>()) {
            // Records the item without moving it, so one authored into the slot keeps its pose.
            // The first direct child that is a pickable wins.
            SetCurrentPickable(pickable);
            return;
        }
    }
}

void Interactable::ChangePropertyBlock(bool highlight) {
    if (_materialBlock) _materialBlock->SetInt(Highlight, highlight ? 1 : 0);
    for (const auto& handle : _meshes) {
        engine::MeshRenderer* renderer = handle.Get();
        // A renderer that went away ends the pass; the later ones keep their last value.
        if (!renderer || renderer->IsDestroyed()) return;
        if (_materialBlock) renderer->SetPropertyBlock(*_materialBlock);
    }
}

void Interactable::Interact(Player::PlayerController* playerController) {
    LastPlayerControllerInteracting = playerController;
}

void Interactable::ToggleHighlightOn() {
    ChangePropertyBlock(true);
    // The cast gives null for an empty slot or a held item that is not interactable. Otherwise the
    // call repeats there, so an item held by the held item lights up as well.
    if (auto* held = dynamic_cast<Interactable*>(CurrentPickable())) held->ToggleHighlightOn();
}

void Interactable::ToggleHighlightOff() {
    ChangePropertyBlock(false);
    if (auto* held = dynamic_cast<Interactable*>(CurrentPickable())) held->ToggleHighlightOff();
}

// The raw pointer cannot tell that its item was destroyed, so the handle is tested before the
// pointer is given out.
IPickable* Interactable::CurrentPickable() const {
    return _currentPickableObject ? _currentPickable : nullptr;
}

// Both fields must change together. Null empties the slot, and a pickable that is not an engine
// object also reads as nothing held.
void Interactable::SetCurrentPickable(IPickable* pickable) {
    _currentPickable = pickable;
    _currentPickableObject = dynamic_cast<engine::Object*>(pickable);
}

// Null clears the record of the held item but does not unparent that item.
void Interactable::PlaceIntoSlot(IPickable* pickable) {
    SetCurrentPickable(pickable);
    if (engine::GameObject* item = pickable ? pickable->gameObject() : nullptr)
        AttachToPoint(*item, slot.Get());
}

void Interactable::AttachToPoint(engine::GameObject& item, engine::Transform* point) const {
    engine::Transform* anchor = point ? point : transform();
    item.transform()->SetParent(anchor, true);
    item.transform()->SetPosition(anchor->Position());
    item.transform()->SetRotation(engine::Quat::Identity());
}

void Interactable::ToggleHighlightOffOf(IPickable* pickable) {
    if (auto* interactable = dynamic_cast<Interactable*>(pickable))
        interactable->ToggleHighlightOff();
}

}  // namespace Stovenic::Model

using Stovenic::Model::Interactable;

STOVENIC_REGISTER_ABSTRACT(Interactable, "Interactable") {
    t.Field("slot", Interactable::SlotField());
}
