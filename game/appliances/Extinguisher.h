#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/gfx/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/model/IPickable.h"
#include "game/model/Interactable.h"

namespace Stovenic::Appliances {

// A fire extinguisher the chefs can pick up, carry and put down. Spraying does not exist yet:
// working with it only says so in the log.
class Extinguisher : public Model::Interactable, public Model::IPickable {
  public:
    // Authored; no behaviour plays them yet.
    engine::Handle<engine::ParticleEffect> smoke;
    engine::Handle<engine::AudioClip> wooshClip;

    void Interact(Player::PlayerController* playerController) override;
    // Nothing can be put on an extinguisher.
    bool TryToDropIntoSlot(Model::IPickable* pickableToDrop) override;
    // Empty hands take the extinguisher itself.
    Model::IPickable* TryToPickUpFromSlot(Model::IPickable* playerHoldPickable) override;

    engine::GameObject* gameObject() const override { return Component::gameObject(); }
    void Pick() override;
    void Drop() override;

  protected:
    void OnCreate() override;

  private:
    // A freshly placed extinguisher is not found by the detectors until it is dropped once.
    void Setup();
    void SetCarried(bool carried);

    engine::Handle<engine::Rigidbody> _rigidbody;
    engine::Handle<engine::Collider> _collider;
};

}  // namespace Stovenic::Appliances
