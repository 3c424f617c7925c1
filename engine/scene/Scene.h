#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

class World;
class Collider;

// Owns the scene objects of one loaded scene and runs their components' steps in the order
// the world's frame asks for. Destruction is deferred to the end of the frame.
class Scene {
  public:
    Scene(World& world, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    World& GetWorld() const { return world_; }

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Deferred: the object (with its children) goes at the end of the frame.
    void Destroy(GameObject* object);
    // Copies an object with its children and their registered fields; references into the
    // copied hierarchy are pointed at the copies. The copy's creation steps run inside this call.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

    // While a build is open, new components wait; closing it creates and enables them in order.
    void BeginBuild();
    void EndBuild();
    bool IsBuilding() const { return buildDepth_ > 0; }

    // Every component of type T on active objects, enabled ones only, in creation order.
    template <typename T>
    void FindAllActive(std::vector<T*>& out) const {
        for (const TypedComponent& entry : IndexOf<T>().members)
            if (entry.component->IsActiveAndEnabled()) out.push_back(static_cast<T*>(entry.typed));
    }
    template <typename T>
    T* FindFirstActive() const {
        for (const TypedComponent& entry : IndexOf<T>().members)
            if (entry.component->IsActiveAndEnabled()) return static_cast<T*>(entry.typed);
        return nullptr;
    }
    // Also inactive objects; for tools and the loader.
    template <typename T>
    void FindAll(std::vector<T*>& out) const {
        for (const TypedComponent& entry : IndexOf<T>().members)
            if (!entry.component->IsDestroyed()) out.push_back(static_cast<T*>(entry.typed));
    }
    GameObject* FindObject(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;

    const std::vector<GameObject*>& Objects() const { return objects_; }
    std::size_t ObjectCount() const { return objects_.size(); }
    std::size_t ComponentCount() const { return components_.size(); }

    // Frame steps, called by the world.
    void RunFirstFrames();
    void RunFrame() { RunStep(Steps::Frame, &ComponentCalls::Frame); }
    void RunPhysicsStep() { RunStep(Steps::PhysicsStep, &ComponentCalls::PhysicsStep); }
    void RunAfterFrame() { RunStep(Steps::AfterFrame, &ComponentCalls::AfterFrame); }
    void FlushDestroyed();
    // Disables, then destroys, every object (scene unload).
    void UnloadAll();

    // Trigger notifications reach every component of the receiving object.
    void SendTriggerEnter(GameObject& receiver, Collider* other);
    void SendTriggerLeave(GameObject& receiver, Collider* other);

  private:
    friend class GameObject;
    friend class Component;

    // A component known to be of one queried type, with its pointer as that type (which need
    // not be a component class, so the cast is made once, here).
    struct TypedComponent {
        Component* component;
        void* typed;
    };
    // The scene's components of one queried type, in creation order, kept up to date from the
    // first query on, so that finding them never scans the whole scene.
    struct TypeIndex {
        void* (*cast)(Component*);
        std::vector<TypedComponent> members;
    };
    template <typename T>
    static void* CastTo(Component* c) {
        return ComponentTypes::Cast<T>(c);
    }
    // A small number for each type ever queried, the same in every scene.
    static std::size_t NextTypeSlot();
    template <typename T>
    static std::size_t TypeSlot() {
        static const std::size_t slot = NextTypeSlot();
        return slot;
    }
    template <typename T>
    const TypeIndex& IndexOf() const {
        const std::size_t slot = TypeSlot<T>();
        if (slot < indexBySlot_.size() && indexBySlot_[slot]) return *indexBySlot_[slot];
        return MakeIndex(slot, &CastTo<T>);
    }
    const TypeIndex& MakeIndex(std::size_t slot, void* (*cast)(Component*)) const;

    // Called by GameObject and Component when activity changes.
    void OnComponentAttached(Component* component);
    void OnActiveChanged(GameObject& object);
    void OnComponentEnabledChanged(Component& component);

    std::vector<Component*>& SteppersOf(Steps step);
    void RunStep(Steps step, void (*run)(Component&));
    void Forget(Component* component);
    void UpdateLifecycle(Component& c);
    void RefreshHierarchy(GameObject& object, bool parentActive);
    void CollectSubtree(GameObject* object, std::vector<GameObject*>& out);
    void DestroyNow(GameObject* object);

    World& world_;
    std::string name_;
    int buildIndex_;
    std::vector<GameObject*> objects_;  // creation order
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<Component*> components_;  // creation order
    // The components whose type overrides a repeated step, in creation order, one list a step.
    std::vector<Component*> frameSteppers_;
    std::vector<Component*> physicsSteppers_;
    std::vector<Component*> afterFrameSteppers_;
    mutable std::vector<std::unique_ptr<TypeIndex>> indexBySlot_;
    mutable std::vector<TypeIndex*> indexes_;  // those made, for keeping them up to date
    std::vector<Handle<Component>> pendingFirstFrame_;
    std::vector<Component*> heldDuringBuild_;
    std::vector<GameObject*> destroyQueue_;
    // Reused lists of the destroy steps, so that destroying an object in play allocates nothing
    // once they have grown. Destroy calls no game code; a destroy step queues further destroys
    // in destroyQueue_ and never reaches DestroyNow or the flush again.
    std::vector<GameObject*> markScratch_;
    std::vector<GameObject*> subtreeScratch_;
    std::vector<GameObject*> flushScratch_;
    int buildDepth_ = 0;
};

}  // namespace engine
