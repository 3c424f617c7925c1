/*
 * Creates, activates, steps, copies and destroys the objects of a scene. A new component first
 * joins the scene's lists, then UpdateLifecycle brings it from its delivered state to the wanted
 * one; changes of activity or of the enabled flag take the same path. Enabling queues the first
 * frame, and the repeated steps wait until that has run. Destroy only marks and queues, while
 * FlushDestroyed runs the last steps and frees the memory. An open build holds lifecycle steps
 * back, which lets Instantiate fill in fields before OnCreate.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/world/World.h"

namespace engine {

Scene::Scene(World& world, std::string name, int buildIndex)
    : world_(world), name_(std::move(name)), buildIndex_(buildIndex) {
    objects_.reserve(512);
    components_.reserve(2048);
    frameSteppers_.reserve(256);
    physicsSteppers_.reserve(64);
    afterFrameSteppers_.reserve(64);
    pendingFirstFrame_.reserve(256);
    destroyQueue_.reserve(64);
    markScratch_.reserve(64);
    subtreeScratch_.reserve(64);
    flushScratch_.reserve(64);
}

Scene::~Scene() { UnloadAll(); }

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    owned_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* go = owned_.back().get();
    objects_.push_back(go);
    Component* t = go->transform();
    // The transform never passes through UpdateLifecycle, so its flags are set here as if its
    // steps had run.
    t->created_ = true;
    t->started_ = true;
    t->enableDelivered_ = true;
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

std::size_t Scene::NextTypeSlot() {
    static std::size_t next = 0;
    return next++;
}

const Scene::TypeIndex& Scene::MakeIndex(std::size_t slot, void* (*cast)(Component*)) const {
    // Slots are shared by all scenes, so this one may skip some: with two entries, a first query
    // for slot 5 grows the table to six and leaves 2 to 4 null.
    if (indexBySlot_.size() <= slot) indexBySlot_.resize(slot + 1);
    auto index = std::make_unique<TypeIndex>();
    index->cast = cast;
    index->members.reserve(64);
    for (Component* c : components_)
        if (void* typed = cast(c)) index->members.push_back({c, typed});
    // The raw pointer stays good when indexBySlot_ grows, because the index itself lives on the
    // heap.
    indexes_.push_back(index.get());
    indexBySlot_[slot] = std::move(index);
    return *indexBySlot_[slot];
}

std::vector<Component*>& Scene::SteppersOf(Steps step) {
    if (step == Steps::Frame) return frameSteppers_;
    if (step == Steps::PhysicsStep) return physicsSteppers_;
    return afterFrameSteppers_;
}

void Scene::OnComponentAttached(Component* component) {
    components_.push_back(component);
    for (Steps step : {Steps::Frame, Steps::PhysicsStep, Steps::AfterFrame})
        if (Has(component->steps_, step)) SteppersOf(step).push_back(component);
    // Only types already queried have an index to update; MakeIndex picks up existing components
    // for the others.
    for (TypeIndex* index : indexes_)
        if (void* typed = index->cast(component)) index->members.push_back({component, typed});
    if (buildDepth_ > 0) {
        heldDuringBuild_.push_back(component);
        return;
    }
    UpdateLifecycle(*component);
}

void Scene::BeginBuild() { ++buildDepth_; }

void Scene::EndBuild() {
    // Only the outermost close goes on: at depth 2 the count drops to 1 and nothing runs.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    std::vector<Component*> held;
    // The list is emptied first, so a build opened by one of these steps can hold its own
    // components without disturbing the loop.
    held.swap(heldDuringBuild_);
    for (Component* c : held) UpdateLifecycle(*c);
}

// Compares what the component should be with what was delivered and calls only the missing steps,
// so repeated calls do no harm. Each flag is set before its step, because that step may lead back
// here.
void Scene::UpdateLifecycle(Component& c) {
    if (c.destroyRequested_ || !c.gameObject_) return;
    const bool active = c.gameObject_->ActiveInHierarchy();
    if (active && !c.created_) {
        c.created_ = true;
        ComponentCalls::Create(c);
        if (c.destroyRequested_) return;
    }
    // Activity is read again, since OnCreate may have switched the object or the component off.
    const bool shouldBeEnabled = c.created_ && c.enabled_ && c.gameObject_->ActiveInHierarchy();
    if (shouldBeEnabled && !c.enableDelivered_) {
        c.enableDelivered_ = true;
        ComponentCalls::Enable(c);
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingFirstFrame_.emplace_back(&c);
        }
    } else if (!shouldBeEnabled && c.enableDelivered_) {
        c.enableDelivered_ = false;
        ComponentCalls::Disable(c);
    }
}

void Scene::OnComponentEnabledChanged(Component& component) {
    // During a build only the flag changes; for a held component, EndBuild acts on its final
    // value.
    if (buildDepth_ > 0) return;
    UpdateLifecycle(component);
}

void Scene::OnActiveChanged(GameObject& object) {
    Transform* parent = object.transform()->Parent();
    RefreshHierarchy(object, parent ? parent->gameObject()->ActiveInHierarchy() : true);
}

void Scene::RefreshHierarchy(GameObject& object, bool parentActive) {
    const bool nowActive = parentActive && object.activeSelf_;
    // An unchanged result means nothing below changes either. If a parent turns on but this
    // child's own switch is off, its branch is left alone.
    if (nowActive == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = nowActive;
    if (buildDepth_ == 0) {
        // Read by index, with the size checked each time, because a lifecycle step may add
        // components to this object.
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Component* c = object.components_[i].get();
            if (c == object.transform_) continue;
            UpdateLifecycle(*c);
            if (!nowActive) world_.Routines().StopAllOwnedBy(c);
        }
    }
    Transform* t = object.transform();
    for (std::size_t i = 0; i < t->ChildCount(); ++i)
        RefreshHierarchy(*t->GetChild(i)->gameObject(), nowActive);
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroyRequested_) return;
    // Only the top object is queued, but the whole branch is marked below, so searches and steps
    // skip it at once.
    destroyQueue_.push_back(object);
    markScratch_.clear();
    CollectSubtree(object, markScratch_);
    for (GameObject* go : markScratch_) {
        go->destroyRequested_ = true;
        for (auto& c : go->components_) c->destroyRequested_ = true;
    }
}

void Scene::CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    Transform* t = object->transform();
    for (std::size_t i = 0; i < t->ChildCount(); ++i)
        CollectSubtree(t->GetChild(i)->gameObject(), out);
}

// Works in passes over the branch: every OnDisable runs before the first OnDestroy, and memory is
// freed only after both, so these steps can still reach the other objects of the branch.
void Scene::DestroyNow(GameObject* root) {
    std::vector<GameObject*>& subtree = subtreeScratch_;
    subtree.clear();
    CollectSubtree(root, subtree);
    for (GameObject* go : subtree)
        for (auto& c : go->components_) {
            if (c.get() == go->transform_) continue;
            if (c->enableDelivered_) {
                c->enableDelivered_ = false;
                ComponentCalls::Disable(*c);
            }
            world_.Routines().StopAllOwnedBy(c.get());
        }
    // A component whose object was never active had no OnCreate and so gets no OnDestroy.
    for (GameObject* go : subtree)
        for (auto& c : go->components_)
            if (c.get() != go->transform_ && c->created_) ComponentCalls::Destroy(*c);
    // Takes the root away from a parent that lives on, before the root's transform is freed.
    root->transform()->SetParent(nullptr, false);
    for (GameObject* go : subtree)
        objects_.erase(std::remove(objects_.begin(), objects_.end(), go), objects_.end());
    // Free children before parents' transforms go away.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* go = *it;
        for (auto& c : go->components_) Forget(c.get());
        go->transform_->children_.clear();
        go->transform_->parent_ = nullptr;
        auto owned = std::find_if(owned_.begin(), owned_.end(),
                                  [go](const auto& p) { return p.get() == go; });
        if (owned != owned_.end()) owned_.erase(owned);
    }
}

// Takes a component that is about to go out of every list of the scene.
void Scene::Forget(Component* component) {
    auto drop = [component](std::vector<Component*>& list) {
        auto at = std::find(list.begin(), list.end(), component);
        if (at != list.end()) list.erase(at);
    };
    // Erasing in place keeps the rest in creation order, which steps and searches follow.
    drop(components_);
    for (Steps step : {Steps::Frame, Steps::PhysicsStep, Steps::AfterFrame})
        if (Has(component->steps_, step)) drop(SteppersOf(step));
    for (TypeIndex* index : indexes_) {
        auto& members = index->members;
        auto at =
            std::find_if(members.begin(), members.end(),
                         [component](const TypedComponent& e) { return e.component == component; });
        if (at != members.end()) members.erase(at);
    }
}

void Scene::FlushDestroyed() {
    // Objects queued by the destroy steps themselves go in this same flush, round after round
    // until none are left.
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*>& queue = flushScratch_;
        queue.clear();
        queue.swap(destroyQueue_);  // destroy steps may queue more; they wait for the next round
        for (GameObject* go : queue) {
            // A queued child may already have gone with its parent.
            bool alive = std::find(objects_.begin(), objects_.end(), go) != objects_.end();
            // The lookup above compares addresses only, since go may already be freed.
            if (alive) DestroyNow(go);
        }
    }
}

void Scene::UnloadAll() {
    for (Component* c : components_) {
        if (c->enableDelivered_) {
            c->enableDelivered_ = false;
            ComponentCalls::Disable(*c);
        }
    }
    // Routines end after all OnDisable calls and before any OnDestroy.
    for (Component* c : components_) world_.Routines().StopAllOwnedBy(c);
    for (Component* c : components_)
        if (c->created_) ComponentCalls::Destroy(*c);
    components_.clear();
    frameSteppers_.clear();
    physicsSteppers_.clear();
    afterFrameSteppers_.clear();
    // The indexes stay, with their casts, so queries keep working if the scene is filled again.
    for (TypeIndex* index : indexes_) index->members.clear();
    pendingFirstFrame_.clear();
    heldDuringBuild_.clear();
    destroyQueue_.clear();
    objects_.clear();
    // Parents may be freed before their children here, so all links are cut before any object
    // goes.
    for (auto& go : owned_) {
        go->transform_->children_.clear();
        go->transform_->parent_ = nullptr;
    }
    owned_.clear();
}

void Scene::RunFirstFrames() {
    std::size_t i = 0;
    // The size is read each time: a component enabled by a first-frame step is appended and gets
    // its own first frame in this pass.
    while (i < pendingFirstFrame_.size()) {
        Component* c = pendingFirstFrame_[i].Get();
        ++i;
        if (!c) continue;
        // Cleared even when the component is skipped as inactive, so that its next enable can
        // queue it again.
        c->startQueued_ = false;
        if (c->started_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        ComponentCalls::FirstFrame(*c);
    }
    pendingFirstFrame_.clear();
}

// Components added by a step wait for the next round; the list is read by index because it
// may grow meanwhile.
void Scene::RunStep(Steps step, void (*run)(Component&)) {
    std::vector<Component*>& steppers = SteppersOf(step);
    const std::size_t count = steppers.size();
    // The second bound covers a list that shrinks during the pass.
    for (std::size_t i = 0; i < count && i < steppers.size(); ++i) {
        Component* c = steppers[i];
        if (c->started_ && c->IsActiveAndEnabled()) run(*c);
    }
}

void Scene::SendTriggerEnter(GameObject& receiver, Collider* other) {
    for (std::size_t i = 0; i < receiver.components_.size(); ++i) {
        Component* c = receiver.components_[i].get();
        // Disabled components are notified too; being created and not marked for destruction is
        // enough.
        if (!c->destroyRequested_ && c->created_) ComponentCalls::TriggerEnter(*c, other);
    }
}

void Scene::SendTriggerLeave(GameObject& receiver, Collider* other) {
    for (std::size_t i = 0; i < receiver.components_.size(); ++i) {
        Component* c = receiver.components_[i].get();
        if (!c->destroyRequested_ && c->created_) ComponentCalls::TriggerLeave(*c, other);
    }
}

GameObject* Scene::FindObject(std::string_view name) const {
    // Finds inactive objects as well, unlike FindWithTag; among equal names the oldest object
    // wins.
    for (GameObject* go : objects_)
        if (!go->destroyRequested_ && go->Name() == name) return go;
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (GameObject* go : objects_)
        if (!go->destroyRequested_ && go->activeInHierarchy_ && go->Tag() == tag) return go;
    return nullptr;
}

namespace {

// Copies one object, then its children, and records each original with its copy. It must run
// inside an open build, so that SetActive and SetEnabled only store flags and no game step sees
// half-filled components.
void CloneHierarchy(Scene& scene, const GameObject& original, Transform* parent,
                    std::vector<std::pair<const Object*, Object*>>& map,
                    std::vector<std::pair<const Component*, Component*>>& components) {
    GameObject* copy = scene.CreateObject(original.Name(), nullptr);
    copy->SetTag(original.Tag());
    Transform* src = original.transform();
    Transform* dst = copy->transform();
    dst->SetLocalPosition(src->LocalPosition());
    dst->SetLocalRotation(src->LocalRotation());
    dst->SetLocalScale(src->LocalScale());
    if (parent) dst->SetParent(parent, false);
    copy->SetActive(original.ActiveSelf());
    map.emplace_back(&original, copy);
    map.emplace_back(src, dst);
    for (const auto& c : original.Components()) {
        if (c.get() == src || c->IsDestroyed()) continue;
        const TypeInfo* info = TypeRegistry::Of(*c);
        if (!info || !info->CanCreate()) {
            Log::ErrorAt(&original,
                         "[Scene] Cannot copy a component that has no registered type on ",
                         original.Name());
            continue;
        }
        Component* made = info->CreateOn(*copy);
        made->SetEnabled(c->Enabled());
        map.emplace_back(c.get(), made);
        components.emplace_back(c.get(), made);
    }
    for (std::size_t i = 0; i < src->ChildCount(); ++i)
        CloneHierarchy(scene, *src->GetChild(i)->gameObject(), dst, map, components);
}

}  // namespace

GameObject* Scene::Instantiate(const GameObject& original, Transform* parent) {
    std::vector<std::pair<const Object*, Object*>> map;
    std::vector<std::pair<const Component*, Component*>> components;
    BeginBuild();
    CloneHierarchy(*this, original, parent, map, components);
    // CloneHierarchy records the root before anything else, so the first pair holds it.
    GameObject* root = static_cast<GameObject*>(map.front().second);
    Remapper remap([&map](const Object* o) -> Object* {
        for (const auto& [from, to] : map)
            if (from == o) return to;
        return nullptr;
    });
    // Fields are copied once the whole hierarchy exists, so a reference to a later sibling already
    // has its copy in the map. The type info needs no check, as only components that had one were
    // recorded.
    for (const auto& [from, to] : components)
        TypeRegistry::Of(*from)->CopyFields(*from, *to, remap);
    // Inside an outer build this only lowers the depth, and the creation steps wait for the outer
    // close.
    EndBuild();
    return root;
}

}  // namespace engine
