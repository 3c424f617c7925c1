#pragma once

namespace engine {
class GameObject;
}

namespace Stovenic::Model {

// Something an avatar can carry. Every carried item of the kitchen is also an Interactable, so
// a loose one on the floor can be faced and picked up.
class IPickable {
  public:
    virtual ~IPickable() = default;

    // The item's scene object; callers move and parent the item through its transform.
    virtual engine::GameObject* gameObject() const = 0;
    // Taken from the floor: no physics, no collider, so detectors no longer find it.
    virtual void Pick() = 0;
    // Put down on the floor: a root object again, with physics and its collider back.
    virtual void Drop() = 0;
};

}  // namespace Stovenic::Model
