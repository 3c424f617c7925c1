#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/StepOverrides.h"
#include "engine/time/GameTime.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;

// A behaviour attached to a scene object. The engine calls the steps below; overrides need not
// call the base (the base steps do nothing), except where a game base class says otherwise.
//
// Lifecycle: creation -> enable -> first frame -> (per frame, per physics step, after all
// updates)* -> disable -> destroy. Creation runs once, the first time the object is active in
// the hierarchy; enable and disable follow the object's activity and the component's own flag.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    inline bool IsActiveAndEnabled() const;  // defined after GameObject
    bool IsDestroyed() const { return destroyRequested_; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    // Frame-stepped routines run on this component and stop when its object is deactivated or
    // destroyed. The first step runs inside StartRoutine.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    World& GetWorld() const;
    const GameTime& Time() const;

    // The registered type name, or "Component" for unregistered types.
    std::string_view TypeName() const;

  protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnAfterFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerLeave(Collider* /*other*/) {}

  private:
    friend class GameObject;
    friend class Scene;
    friend class ComponentCalls;
    friend class ComponentTypes;

    GameObject* gameObject_ = nullptr;
    Steps steps_ = Steps::All;      // the repeated steps its type overrides
    std::uint16_t typeNumber_ = 0;  // of its own class, for ComponentTypes
    bool enabled_ = true;
    bool created_ = false;
    bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyRequested_ = false;
};

// The engine-side doors into a component's protected steps (physics triggers, tests).
class ComponentCalls {
  public:
    static void TriggerEnter(Component& c, Collider* other) { c.OnTriggerEnter(other); }
    static void TriggerLeave(Component& c, Collider* other) { c.OnTriggerLeave(other); }
    static void Create(Component& c) { c.OnCreate(); }
    static void Enable(Component& c) { c.OnEnable(); }
    static void Disable(Component& c) { c.OnDisable(); }
    static void FirstFrame(Component& c) { c.OnFirstFrame(); }
    static void Frame(Component& c) { c.OnFrame(); }
    static void PhysicsStep(Component& c) { c.OnPhysicsStep(); }
    static void AfterFrame(Component& c) { c.OnAfterFrame(); }
    static void Destroy(Component& c) { c.OnDestroy(); }
};

template <typename T>
ComponentTypes::Answer ComponentTypes::Ask(Component* component, std::vector<Answer>& answers) {
    const std::uint16_t number = component->typeNumber_;
    if (number >= answers.size()) answers.resize(Count(), Answer::Unknown);
    Answer& answer = answers[number];
    if (answer == Answer::Unknown) answer = dynamic_cast<T*>(component) ? Answer::Yes : Answer::No;
    return answer;
}

template <typename T>
T* ComponentTypes::Cast(Component* component) {
    static std::vector<Answer> answers;
    if (Ask<T>(component, answers) == Answer::No) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(component);
    else
        return dynamic_cast<T*>(component);  // another face of it: made only when it is one
}

}  // namespace engine

// The template members above are defined after GameObject.
#include "engine/scene/GameObject.h"
