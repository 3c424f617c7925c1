/*
 * Follows which interactables are inside an avatar's trigger volume and keeps the nearest one
 * highlighted. Trigger callbacks only add and remove members; the choice is made in the physics
 * step, so a member that enters or goes affects the highlight at the next step. Distances are
 * measured from the pivot to each member's position, not to its collider's surface.
 */
#include "game/player/InteractableController.h"

#include <limits>

#include "engine/log/Log.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/model/Interactable.h"

namespace Stovenic::Player {

namespace {

// Yields null for a missing collider or object, which the trigger handlers and the set accept.
Model::Interactable* InteractableOf(const engine::Collider* collider) {
    if (!collider || !collider->gameObject()) return nullptr;
    return collider->gameObject()->GetComponent<Model::Interactable>();
}

}  // namespace

void InteractableController::OnCreate() {
    if (!playerPivot.Get()) playerPivot = transform();
}

void InteractableController::Remove(Model::Interactable* interactable) {
    _interactables.Remove(interactable);
}

void InteractableController::OnTriggerEnter(engine::Collider* other) {
    Model::Interactable* interactable = InteractableOf(other);
    if (!interactable || interactable->IsDestroyed()) return;
    if (!_interactables.Add(interactable))
        engine::Log::Warning("[InteractableController] TriggerEnter on a preexisting collider ",
                             other->gameObject()->Name());
}

void InteractableController::OnTriggerLeave(engine::Collider* other) {
    _interactables.Remove(InteractableOf(other));
}

void InteractableController::OnPhysicsStep() {
    Model::Interactable* closest = TryGetClosestInteractable();
    // A destroyed choice reads as null here, so its highlight is not touched. Comparing first
    // means an unchanged choice is not toggled each step.
    Model::Interactable* current = _currentInteractable.Get();
    if (closest == current) return;
    if (current) current->ToggleHighlightOff();
    _currentInteractable = closest;
    if (closest) closest->ToggleHighlightOn();
}

Model::Interactable* InteractableController::TryGetClosestInteractable() {
    const engine::Transform* pivot = playerPivot.Get();
    const engine::Vec3 from = pivot ? pivot->Position() : transform()->Position();
    Model::Interactable* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    bool sawDestroyed = false;
    _interactables.ForEach([&](Model::Interactable* member) {
        if (!member || member->IsDestroyed()) {
            sawDestroyed = true;
            return;
        }
        const float d = engine::Vec3::Distance(from, member->transform()->Position());
        // Less or equal: of two equally near candidates the later one wins.
        if (d <= bestDistance) {
            best = member;
            bestDistance = d;
        }
    });
    // Cleaning up waits until the visit is over, because erasing from the list during ForEach
    // would invalidate its iteration. With no live member the result is null, which turns the old
    // highlight off.
    if (sawDestroyed) _interactables.RemoveDestroyed();
    return best;
}

}  // namespace Stovenic::Player

using Stovenic::Player::InteractableController;

STOVENIC_REGISTER_COMPONENT(InteractableController, "InteractableController") {
    t.Field("playerPivot", &InteractableController::playerPivot);
}
