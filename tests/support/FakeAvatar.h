#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/model/IPickable.h"
#include "game/model/Interactable.h"
#include "game/player/PlayerController.h"

namespace testsupport {

// Stands in for a chef avatar: one pair of hands and the calls an avatar makes on what it faces,
// exactly as the carrying contract lays them out. `facing` is what the avatar's detector would
// report as its nearest interactable, or nullptr.
class FakeAvatar {
  public:
    explicit FakeAvatar(engine::Scene& scene, const std::string& name = "Avatar",
                        engine::Vec3 position = {0.0f, 0.0f, 0.0f}) {
        engine::GameObject* body = scene.CreateObject(name);
        body->transform()->SetPosition(position);
        controller_ = body->AddComponent<Stovenic::Player::PlayerController>();
        carryPoint_ = scene.CreateObject("CarryPoint", body->transform())->transform();
        carryPoint_->SetLocalPosition({0.0f, 1.0f, 0.5f});
    }

    Stovenic::Model::IPickable* Held() const { return heldObject_ ? held_ : nullptr; }
    template <typename T>
    T* HeldAs() const {
        return dynamic_cast<T*>(Held());
    }
    bool HandsEmpty() const { return Held() == nullptr; }
    Stovenic::Player::PlayerController* Controller() const { return controller_.Get(); }
    engine::Transform* CarryPoint() const { return carryPoint_.Get(); }

    // The pick-up button. Empty hands take from what is faced; full hands put the item on it, or
    // on the floor when nothing (or a loose item) is faced.
    void PickUp(Stovenic::Model::Interactable* facing) {
        if (HandsEmpty())
            TakeFrom(facing);
        else
            PutDownOn(facing);
    }

    // Empty hands: a loose item is picked from the floor, anything else is asked to hand out.
    // Returns whether the hands now hold something.
    bool TakeFrom(Stovenic::Model::Interactable* facing) {
        if (!facing || !HandsEmpty()) return false;
        if (auto* loose = dynamic_cast<Stovenic::Model::IPickable*>(facing)) {
            loose->Pick();
            Carry(loose);
            return true;
        }
        if (Stovenic::Model::IPickable* item = facing->TryToPickUpFromSlot(nullptr)) Carry(item);
        return !HandsEmpty();
    }

    // Full hands: dropped on the floor when facing nothing or a loose item; otherwise offered to
    // the station, which either takes it (true) or leaves it in the hands (false).
    bool PutDownOn(Stovenic::Model::Interactable* facing) {
        Stovenic::Model::IPickable* item = Held();
        if (!item) return false;
        if (!facing || dynamic_cast<Stovenic::Model::IPickable*>(facing)) {
            item->Drop();
            Forget();
            return true;
        }
        if (!facing->TryToDropIntoSlot(item)) return false;
        Forget();
        return true;
    }

    // The work button.
    void Interact(Stovenic::Model::Interactable* facing) {
        if (facing) facing->Interact(Controller());
    }

    // Puts an item straight into the hands, as if it had been picked from the floor.
    void Give(Stovenic::Model::IPickable* item) {
        if (!item) return;
        item->Pick();
        Carry(item);
    }

  private:
    void Carry(Stovenic::Model::IPickable* item) {
        held_ = item;
        heldObject_ = dynamic_cast<engine::Object*>(item);
        engine::Transform* t = item->gameObject()->transform();
        t->SetParent(carryPoint_.Get(), true);
        t->SetPosition(carryPoint_->Position());
        t->SetRotation(engine::Quat::Identity());
    }
    void Forget() {
        held_ = nullptr;
        heldObject_ = nullptr;
    }

    engine::Handle<Stovenic::Player::PlayerController> controller_;
    engine::Handle<engine::Transform> carryPoint_;
    Stovenic::Model::IPickable* held_ = nullptr;
    engine::Handle<engine::Object> heldObject_;
};

}  // namespace testsupport
