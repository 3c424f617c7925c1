/*
 * Builds an object around its transform, takes ownership of further components, and hands activity
 * changes to the scene, which runs the lifecycle steps.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    // The transform is wired by hand instead of through Attach, so the scene is not told of it and
    // keeps it in none of its component lists.
    t->gameObject_ = this;
    t->typeNumber_ = ComponentTypes::NumberOf(typeid(Transform));
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

Component* GameObject::Attach(std::unique_ptr<Component> component, Steps steps) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->steps_ = steps;
    raw->typeNumber_ = ComponentTypes::NumberOf(typeid(*raw));
    components_.push_back(std::move(component));
    // The fields above must be set by now: the scene reads the steps and type number, and may run
    // OnCreate before this returns.
    scene_.OnComponentAttached(raw);
    return raw;
}

bool GameObject::IsGone(const Component* c) { return c->IsDestroyed(); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_.OnActiveChanged(*this);
}

std::size_t GameObject::ChildCount() const { return transform_->ChildCount(); }

GameObject* GameObject::Child(std::size_t index) const {
    return transform_->GetChild(index)->gameObject();
}

void GameObject::RefreshActiveInHierarchy() { scene_.OnActiveChanged(*this); }

}  // namespace engine
