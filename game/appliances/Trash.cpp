/*
 * Disposes of what avatars drop: pots and plates are emptied on the spot, while an ingredient goes
 * to a routine that runs over several frames and ends by destroying it. The return value tells the
 * caller whether the item itself was taken.
 */
#include "game/appliances/Trash.h"

#include <algorithm>

#include "engine/core/Handle.h"
#include "engine/math/Quat.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "game/appliances/CookingPot.h"
#include "game/appliances/Plate.h"
#include "game/model/Ingredient.h"

namespace Stovenic::Appliances {

bool Trash::TryToDropIntoSlot(Model::IPickable* pickableToDrop) {
    if (!pickableToDrop) return false;
    if (auto* pot = dynamic_cast<CookingPot*>(pickableToDrop)) {
        pot->EmptyPan();
        return false;
    }
    if (dynamic_cast<Model::Ingredient*>(pickableToDrop)) {
        StartRoutine(AnimateAndDestroy(pickableToDrop));
        return true;
    }
    if (auto* plate = dynamic_cast<Plate*>(pickableToDrop)) {
        if (!plate->IsEmpty()) plate->RemoveAllIngredients();
        return false;
    }
    return false;
}

Model::IPickable* Trash::TryToPickUpFromSlot(Model::IPickable*) { return nullptr; }

// The item keeps its carried state (no physics, no collider), so it turns and shrinks where the
// slot is and does not fall. At time scale 0 it still turns but neither shrinks nor finishes.
engine::Routine Trash::AnimateAndDestroy(Model::IPickable* pickable) {
    // Held by handle because the routine waits between frames and the object may be destroyed
    // meanwhile; the loop then ends by itself.
    engine::Handle<engine::GameObject> item = pickable ? pickable->gameObject() : nullptr;
    if (!item) co_return;
    AttachToPoint(*item, Slot());
    float currentTime = 0.0f;
    while (engine::GameObject* object = item.Get()) {
        if (currentTime >= TotalAnimTime) {
            object->GetScene().Destroy(object);
            co_return;
        }
        engine::Transform* itemTransform = object->transform();
        itemTransform->SetParent(nullptr, true);
        itemTransform->SetRotation(itemTransform->Rotation() *
                                   engine::Quat::AngleAxis(AngularSpeed, engine::Vec3::Up()));
        // With steps of 0.25 s the scale runs 1, 0.75, 0.5, 0.25, and the pass at 1.0 s destroys
        // the item. The clamp would hold the scale at zero if TotalAnimTime were raised above 1.
        const float shrink = 1.0f - std::clamp(currentTime, 0.0f, 1.0f);
        itemTransform->SetLocalScale({shrink, shrink, shrink});
        currentTime += Time().deltaTime;
        co_await engine::NextFrame{};
    }
}

}  // namespace Stovenic::Appliances

using Stovenic::Appliances::Trash;

STOVENIC_REGISTER_COMPONENT(Trash, "Trash") { t.Base<Stovenic::Model::Interactable>(); }
