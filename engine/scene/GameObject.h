/*
 * Defines the scene object and the component lookups by type, on one object or down its branch.
 * Component.h includes this header at its end, so Component is complete here whichever of the two
 * is included first. That is why Component's own lookup templates, which forward to the object,
 * are defined at the bottom.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {

class Component;
class Transform;
class Scene;

// A named thing in the scene: a tag, an active flag, a transform and its components.
class GameObject : public Object {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Scene& GetScene() const { return scene_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        // With the object active and no build open, OnCreate and OnEnable run inside this call.
        // The constructor of T runs earlier, when gameObject() is still null.
        Attach(std::move(owned), StepsOverriddenBy<T>());
        return raw;
    }
    // For the scene loader and cloning: attach a component built elsewhere. Its type is not
    // known here, so every step visits it.
    Component* AttachComponent(std::unique_ptr<Component> component) {
        // Steps::All puts the component in all three step lists; steps it does not override run
        // the empty base versions.
        return Attach(std::move(component), Steps::All);
    }

    template <typename T>
    T* GetComponent() const {
        // The first match in attach order wins. Disabled components count, but those marked for
        // destruction do not.
        for (const auto& c : components_)
            if (auto* t = ComponentTypes::Cast<T>(c.get()); t && !IsGone(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = ComponentTypes::Cast<T>(c.get()); t && !IsGone(c.get())) out.push_back(t);
    }
    // Depth-first: this object, then its children in child order.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    bool IsDestroyRequested() const { return destroyRequested_; }

    // The objects of the transform's children, in child order.
    std::size_t ChildCount() const;
    GameObject* Child(std::size_t index) const;

  private:
    friend class Scene;
    friend class Transform;
    Component* Attach(std::unique_ptr<Component> component, Steps steps);
    static bool IsGone(const Component* c);
    void RefreshActiveInHierarchy();

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    // The object's own switch, kept while a parent is inactive.
    bool activeSelf_ = true;
    // The own switch combined with those of all ancestors, cached by Scene::RefreshHierarchy.
    // Under an inactive parent, a child with activeSelf_ true has false here.
    bool activeInHierarchy_ = true;
    // Set for the whole branch as soon as Scene::Destroy is called; the object stays in memory
    // until the scene flushes.
    bool destroyRequested_ = false;
    // Not owning: the transform belongs to components_, where the constructor puts it first.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search for its whole branch, since everything below it is
    // inactive too.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (std::size_t i = 0, n = ChildCount(); i < n; ++i)
        if (T* found = Child(i)->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    // Matches are appended and out is never cleared, so a caller reusing a vector must empty it
    // first.
    GetComponents<T>(out);
    for (std::size_t i = 0, n = ChildCount(); i < n; ++i)
        Child(i)->GetComponentsInChildren<T>(out, includeInactive);
}

bool Component::IsActiveAndEnabled() const {
    // The scene asks this before each repeated step, so disabling or destroying a component
    // partway through a pass already keeps its step from running.
    return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy() && !destroyRequested_;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    gameObject_->GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace engine
