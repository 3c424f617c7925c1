/*
 * Lets an extinguisher be carried and put down by switching its physics body and collider
 * together. Creation and Pick put it in the carried state, and Drop makes it loose.
 */
#include "game/appliances/Extinguisher.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "game/player/PlayerController.h"

namespace Stovenic::Appliances {

void Extinguisher::OnCreate() {
    Interactable::OnCreate();
    _rigidbody = GetComponent<engine::Rigidbody>();
    _collider = GetComponent<engine::Collider>();
    // Setup works through the two handles, so it has to come after they are fetched.
    Setup();
}

void Extinguisher::Setup() { SetCarried(true); }

void Extinguisher::Interact(Player::PlayerController* playerController) {
    LastPlayerControllerInteracting = playerController;
    engine::Log::InfoAt(gameObject(), "[Extinguisher] Not implemented");
}

bool Extinguisher::TryToDropIntoSlot(Model::IPickable*) { return false; }

Model::IPickable* Extinguisher::TryToPickUpFromSlot(Model::IPickable* playerHoldPickable) {
    // Hands itself over only to empty hands; a player already holding something gets null.
    if (playerHoldPickable) return nullptr;
    return this;
}

void Extinguisher::Pick() { SetCarried(true); }

void Extinguisher::Drop() {
    // Detached before physics takes over, so the loose body is no longer tied to its carrier.
    transform()->SetParent(nullptr, true);
    SetCarried(false);
}

// Carried or in a slot: no physics and no collider. Loose: physics takes it.
void Extinguisher::SetCarried(bool carried) {
    // The two settings are opposites: carried means kinematic with the collider off.
    if (engine::Rigidbody* body = _rigidbody.Get()) body->isKinematic = carried;
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(!carried);
}

}  // namespace Stovenic::Appliances

using Stovenic::Appliances::Extinguisher;

STOVENIC_REGISTER_COMPONENT(Extinguisher, "Extinguisher") {
    t.Base<Stovenic::Model::Interactable>();
    t.Field("smoke", &Extinguisher::smoke);
    t.Field("wooshClip", &Extinguisher::wooshClip);
}
