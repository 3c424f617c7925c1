/*
 * Works out how faded an object is and whether it takes input, by walking from it up to the root
 * and combining the enabled groups on the way. Nothing is cached, so a changed group counts from
 * the next call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

float CanvasGroup::HierarchyAlpha(const GameObject& object) {
    // Starts at 1 so that no group means fully visible; two groups of 0.5 give 0.25.
    float alpha = 1.0f;
    for (const Transform* t = object.transform(); t; t = t->Parent())
        for (const auto& c : t->gameObject()->Components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->Enabled())
                alpha *= group->alpha;
    return alpha;
}

bool CanvasGroup::HierarchyInteractable(const GameObject& object) {
    for (const Transform* t = object.transform(); t; t = t->Parent())
        for (const auto& c : t->gameObject()->Components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->Enabled())
                if (!group->interactable || !group->blocksRaycasts) return false;
    return true;
}

}  // namespace engine

STOVENIC_REGISTER_COMPONENT(engine::CanvasGroup, "CanvasGroup") {
    t.Field("alpha", &engine::CanvasGroup::alpha);
    t.Field("interactable", &engine::CanvasGroup::interactable);
    t.Field("blocksRaycasts", &engine::CanvasGroup::blocksRaycasts);
}
