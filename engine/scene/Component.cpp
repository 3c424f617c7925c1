/*
 * Passes a component's requests on through its object to the scene and the world: enabled changes
 * go to the scene, routines to the world's runner with this component as owner.
 */
#include "engine/scene/Component.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The scene reads enabled_ to choose between OnEnable and OnDisable, so the flag must change
    // first.
    gameObject_->GetScene().OnComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Routines are stopped at the moment of deactivation, so one started afterwards would escape
    // that stop.
    if (!gameObject_ || !gameObject_->ActiveInHierarchy() || destroyRequested_) return {};
    return GetWorld().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) { GetWorld().Routines().Stop(handle); }

void Component::StopAllRoutines() { GetWorld().Routines().StopAllOwnedBy(this); }

World& Component::GetWorld() const { return gameObject_->GetScene().GetWorld(); }

const GameTime& Component::Time() const { return GetWorld().Time(); }

std::string_view Component::TypeName() const {
    const TypeInfo* info = TypeRegistry::Of(*this);
    return info ? std::string_view(info->Name()) : std::string_view("Component");
}

}  // namespace engine
