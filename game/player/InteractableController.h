#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/player/InteractableSet.h"

namespace Stovenic::Model {
class Interactable;
}

namespace Stovenic::Player {

// An avatar's eyes: keeps the stations and loose items whose colliders are inside its trigger
// volume and, every physics step, chooses the nearest one as what the avatar faces, moving the
// highlight from the old choice to the new one. Both avatars' detectors always run.
class InteractableController : public engine::Component {
  public:
    // Authored: where distances are measured from; the detector itself when not given.
    engine::Handle<engine::Transform> playerPivot;

    // What the avatar faces now, or nullptr (also once it has been destroyed).
    Model::Interactable* CurrentInteractable() const { return _currentInteractable.Get(); }

    // For a picked-up item that was the candidate: its collider goes off while it is carried, so
    // no leave would tell us.
    void Remove(Model::Interactable* interactable);

    const InteractableSet& Interactables() const { return _interactables; }

  protected:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerLeave(engine::Collider* other) override;

  private:
    // The nearest member; of equally near ones the one visited last.
    Model::Interactable* TryGetClosestInteractable();

    InteractableSet _interactables;
    engine::Handle<Model::Interactable> _currentInteractable;
};

}  // namespace Stovenic::Player
