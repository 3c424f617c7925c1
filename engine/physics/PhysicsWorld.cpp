#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// A contact whose normal points at least this much upwards holds a body up.
constexpr float kSupportNormalY = 0.7f;
// Overlaps shallower than this need no further pass.
constexpr float kSettledDepth = 1e-5f;
// A resting body that drifted less than this keeps its old position exactly.
constexpr float kRestShift = 1e-3f;
constexpr float kNoThickness = std::numeric_limits<float>::infinity();

// Brakes the sliding part of `v` along the surface `n` by `amount`, never past zero.
void ApplyFriction(Vec3& v, Vec3 n, float amount) {
    if (amount <= 0.0f) return;
    const Vec3 normalPart = n * Vec3::Dot(v, n);
    const Vec3 tangent = v - normalPart;
    const float speed = tangent.Length();
    if (speed <= 0.0f) return;
    const float kept = speed > amount ? (speed - amount) / speed : 0.0f;
    v = normalPart + tangent * kept;
}

}  // namespace

struct PhysicsWorld::BodyState {
    Rigidbody* body = nullptr;
    GameObject* object = nullptr;
    bool moving = false;  // enabled, active and not kinematic
    Vec3 start{};         // world position when the step began
    Vec3 position{};
    float inverseMass = 0.0f;
    float thickness = kNoThickness;  // of its thinnest solid collider
    bool supported = false;
};

struct PhysicsWorld::ColliderState {
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body it moves with, or nullptr for a static collider
    std::uint32_t serial = 0;
    ColliderShape shape;  // where it was when the step began
    Aabb bounds;
    std::uint32_t shapeStamp = 0;  // the collider's ShapeStamp() when `shape` was copied
    bool moved = true;             // `shape` went on with its body: copy it again
    int body = -1;                 // index into bodyStates_, or -1 for a static collider
    bool trigger = false;
    float friction = 0.0f;
};

struct PhysicsWorld::TriggerPair {
    std::uint64_t key = 0;
    Handle<Collider> a;
    Handle<Collider> b;
};

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
    colliders_.reserve(512);
    bodies_.reserve(128);
    bodyStates_.reserve(128);
    colliderStates_.reserve(512);
    solidDynamic_.reserve(128);
    solidStatic_.reserve(512);
    triggerCandidates_.reserve(512);
    pairs_.reserve(256);
    nextPairs_.reserve(256);
}

PhysicsWorld::~PhysicsWorld() = default;

// ---- Registration ----

void PhysicsWorld::ColliderEnabled(Collider& collider) {
    RegisteredCollider entry{Handle<Collider>(&collider), collider.Serial()};
    auto at =
        std::upper_bound(colliders_.begin(), colliders_.end(), entry.serial,
                         [](std::uint32_t s, const RegisteredCollider& e) { return s < e.serial; });
    if (at != colliders_.begin() && (at - 1)->collider.Get() == &collider) return;
    colliders_.insert(at, entry);
    ++colliderListVersion_;
}

void PhysicsWorld::ColliderDisabled(Collider& collider) {
    colliders_.erase(
        std::remove_if(colliders_.begin(), colliders_.end(),
                       [&](const RegisteredCollider& e) { return e.collider.Get() == &collider; }),
        colliders_.end());
    ++colliderListVersion_;
}

void PhysicsWorld::RemoveCollider(Collider& collider, bool objectDestroyed) {
    ColliderDisabled(collider);
    // The pairs end now, while the collider can still be read by whoever is told.
    const std::uint32_t unloads = unloadCount_;
    for (std::size_t i = 0; i < pairs_.size();) {
        if (pairs_[i].a.Get() != &collider && pairs_[i].b.Get() != &collider) {
            ++i;
            continue;
        }
        TriggerPair ended = pairs_[i];
        pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(i));
        if (!objectDestroyed) continue;
        SendLeave(collider.gameObject()->GetScene(), ended);
        if (unloadCount_ != unloads) return;
    }
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    body.registration_ = ++bodiesRegistered_;
    InsertBody(body);
}

// A body switched off by its own flag still holds its colliders together (as a body that does
// not move), so it leaves the step only when its object is put away.
void PhysicsWorld::BodyEnabled(Rigidbody& body) { InsertBody(body); }

void PhysicsWorld::BodyDisabled(Rigidbody& body) {
    if (!body.gameObject()->ActiveInHierarchy()) RemoveBody(body);
}

void PhysicsWorld::InsertBody(Rigidbody& body) {
    auto at = std::upper_bound(
        bodies_.begin(), bodies_.end(), body.registration_,
        [](std::uint32_t order, const RegisteredBody& e) { return order < e.order; });
    if (at != bodies_.begin() && (at - 1)->body.Get() == &body) return;
    bodies_.insert(at, {Handle<Rigidbody>(&body), body.registration_});
    ++bodyListVersion_;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    bodies_.erase(std::remove_if(bodies_.begin(), bodies_.end(),
                                 [&](const RegisteredBody& e) { return e.body.Get() == &body; }),
                  bodies_.end());
    ++bodyListVersion_;
}

void PhysicsWorld::OnSceneUnloaded() {
    ++unloadCount_;
    colliders_.clear();
    ++colliderListVersion_;
    bodies_.clear();
    ++bodyListVersion_;
    bodyStates_.clear();
    colliderStates_.clear();
    collidersKept_ = false;
    triggerCandidates_.clear();
    solidDynamic_.clear();
    solidStatic_.clear();
    pairs_.clear();
    nextPairs_.clear();
}

bool PhysicsWorld::AreOverlapping(const Collider& a, const Collider& b) const {
    if (&a == &b) return false;
    return Contains(pairs_, PairKey(a.Serial(), b.Serial()));
}

// ---- The step ----

void PhysicsWorld::Step(Scene& scene, float dt) {
    if (dt <= 0.0f) return;
    DropDeadEntries();
    CollectBodies(dt);
    CollectColliders();
    Move(dt);
    FinishBodies();
    FindTriggerPairs();
    SendTriggerChanges(scene);
}

void PhysicsWorld::DropDeadEntries() {
    if (Object::DeathCount() == sweptAtDeath_) return;
    sweptAtDeath_ = Object::DeathCount();
    colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(),
                                    [](const RegisteredCollider& e) { return !e.collider; }),
                     colliders_.end());
    ++colliderListVersion_;
    const auto dead = std::remove_if(bodies_.begin(), bodies_.end(),
                                     [](const RegisteredBody& e) { return !e.body; });
    if (dead == bodies_.end()) return;
    bodies_.erase(dead, bodies_.end());
    ++bodyListVersion_;
}

void PhysicsWorld::CollectBodies(float dt) {
    bodyStates_.clear();
    for (const RegisteredBody& entry : bodies_) {
        Rigidbody* body = entry.body.Get();
        BodyState state;
        state.body = body;
        state.object = body->gameObject();
        state.moving = body->IsActiveAndEnabled() && !body->isKinematic;
        if (state.moving) {
            Vec3& v = body->velocity;
            if (body->useGravity) v += gravity_ * dt;
            v += body->PendingVelocityChange(dt);
            if (body->drag > 0.0f) v *= 1.0f / (1.0f + body->drag * dt);
            state.start = state.position = body->transform()->Position();
            state.inverseMass = 1.0f / body->EffectiveMass();
        }
        if (state.moving || body->isKinematic) body->ClearPendingForces();
        // Nothing on an inactive object moves or carries an active collider, so the step can
        // leave it out (objects kept aside for later, such as a crate's stock, cost nothing).
        body->stepIndex_ = -1;
        if (!state.object->ActiveInHierarchy()) continue;
        body->stepIndex_ = static_cast<int>(bodyStates_.size());
        bodyStates_.push_back(state);
    }
}

std::uint64_t PhysicsWorld::BodyLookupKey() const {
    return (static_cast<std::uint64_t>(Transform::HierarchyVersion()) << 32) | bodyListVersion_;
}

// The body the collider moves with, or nullptr. Every object above an active collider is active,
// so its body, if any, is in bodyStates_.
Rigidbody* PhysicsWorld::BodyOf(RegisteredCollider& entry) const {
    const std::uint64_t key = BodyLookupKey();
    if (entry.bodyLookup != key) {
        entry.body = FindBody(*entry.collider.Get());
        entry.bodyLookup = key;
    }
    return entry.body;
}

// The first registered body on the collider's object, or else on the nearest object above it.
Rigidbody* PhysicsWorld::FindBody(const Collider& collider) const {
    for (const Transform* t = collider.transform(); t; t = t->Parent()) {
        const GameObject* object = t->gameObject();
        for (const RegisteredBody& entry : bodies_)
            if (Rigidbody* body = entry.body.Get(); body && body->gameObject() == object)
                return body;
    }
    return nullptr;
}

void PhysicsWorld::CollectColliders() {
    if (KeptCollidersStillApply() && RefreshColliderStates()) return;
    // What a refresh cut short gave the bodies is taken back.
    for (BodyState& body : bodyStates_) body.thickness = kNoThickness;
    RebuildColliderStates();
    RefreshColliderStates();
}

// Nothing that decides which colliders take part, or with which body, has changed since the
// states were built (whether each is still switched on is checked as they are refreshed).
bool PhysicsWorld::KeptCollidersStillApply() const {
    return collidersKept_ && keptListVersion_ == colliderListVersion_ &&
           keptBodyLookup_ == BodyLookupKey();
}

void PhysicsWorld::RebuildColliderStates() {
    colliderStates_.clear();
    // A registered collider that is not taking part (its object put away while a scene is being
    // built, or destroyed and not yet gone) may come back unannounced: build again every step.
    collidersKept_ = true;
    for (RegisteredCollider& entry : colliders_) {
        Collider* collider = entry.collider.Get();
        if (!collider->IsActiveAndEnabled()) {
            collidersKept_ = false;
            continue;
        }
        ColliderState& state = colliderStates_.emplace_back();
        state.collider = collider;
        state.object = collider->gameObject();
        state.rigidbody = BodyOf(entry);
        state.serial = entry.serial;
        state.trigger = collider->isTrigger;
    }
    keptListVersion_ = colliderListVersion_;
    keptBodyLookup_ = BodyLookupKey();
    FindTriggerCandidates();
}

// Each pair holds a trigger: a kitchen has a few triggers among many solid colliders. A pair of
// two triggers is taken from the one created first; never two colliders of one object or body.
void PhysicsWorld::FindTriggerCandidates() {
    triggerCandidates_.clear();
    for (std::size_t t = 0; t < colliderStates_.size(); ++t) {
        if (!colliderStates_[t].trigger) continue;
        for (std::size_t other = 0; other < colliderStates_.size(); ++other) {
            if (other == t || (other < t && colliderStates_[other].trigger)) continue;
            const std::size_t low = std::min(t, other);
            const std::size_t high = std::max(t, other);
            const ColliderState& first = colliderStates_[low];
            const ColliderState& second = colliderStates_[high];
            if (first.object == second.object) continue;
            if (first.rigidbody && first.rigidbody == second.rigidbody) continue;
            triggerCandidates_.push_back(
                {static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(high)});
        }
    }
}

// This step's shapes, bodies and lists; false (and nothing to rely on) when a collider has been
// switched off or made a trigger or solid since the states were built.
bool PhysicsWorld::RefreshColliderStates() {
    solidDynamic_.clear();
    solidStatic_.clear();
    for (std::size_t i = 0; i < colliderStates_.size(); ++i) {
        ColliderState& state = colliderStates_[i];
        const Collider* collider = state.collider;
        if (!collider->IsActiveAndEnabled() || collider->isTrigger != state.trigger) return false;
        const std::uint32_t stamp = collider->ShapeStamp();
        if (state.moved || stamp != state.shapeStamp) {
            collider->CopyWorldShape(state.shape, state.bounds);
            state.shapeStamp = stamp;
            state.moved = false;
        }
        state.body = state.rigidbody ? state.rigidbody->stepIndex_ : -1;
        state.friction = collider->friction;
        const int index = static_cast<int>(i);
        if (state.trigger) continue;
        if (state.body < 0) {
            solidStatic_.push_back(index);
        } else if (BodyState& body = bodyStates_[static_cast<std::size_t>(state.body)];
                   body.moving) {
            solidDynamic_.push_back(index);
            body.thickness = std::min(body.thickness, state.shape.Thickness());
        }
    }
    return true;
}

ColliderShape PhysicsWorld::CurrentShape(const ColliderState& state) const {
    ColliderShape shape = state.shape;
    const BodyState& body = bodyStates_[static_cast<std::size_t>(state.body)];
    shape.Translate(body.position - body.start);
    return shape;
}

// Enough sub-steps that no body travels more than half its thinnest collider in one of them.
int PhysicsWorld::SubStepCount(float dt) const {
    float most = 1.0f;
    for (const BodyState& body : bodyStates_) {
        if (!body.moving || !(body.thickness > 0.0f) || body.thickness == kNoThickness) continue;
        const float travel = body.body->velocity.Length() * dt;
        most = std::max(most, travel / (0.5f * body.thickness));
    }
    return static_cast<int>(std::min(std::ceil(most), static_cast<float>(kMaxSubSteps)));
}

void PhysicsWorld::Move(float dt) {
    const int steps = SubStepCount(dt);
    lastSubSteps_ = steps;
    const float h = dt / static_cast<float>(steps);
    for (int s = 0; s < steps; ++s) {
        for (BodyState& body : bodyStates_)
            if (body.moving) body.position += body.body->velocity * h;
        if (solidDynamic_.empty()) continue;
        for (int pass = 0; pass < kResolvePasses; ++pass)
            if (!ResolvePass()) break;
    }
}

// One pass over every moving collider against the static ones and the other bodies' ones.
// Answers whether anything was still deeper than kSettledDepth.
bool PhysicsWorld::ResolvePass() {
    bool deep = false;
    for (std::size_t i = 0; i < solidDynamic_.size(); ++i) {
        const ColliderState& mine = colliderStates_[static_cast<std::size_t>(solidDynamic_[i])];
        BodyState& body = bodyStates_[static_cast<std::size_t>(mine.body)];
        ColliderShape shape = CurrentShape(mine);
        Aabb bounds = shape.Bounds();
        for (int staticIndex : solidStatic_) {
            const ColliderState& wall = colliderStates_[static_cast<std::size_t>(staticIndex)];
            if (!bounds.Overlaps(wall.bounds)) continue;
            ShapeContact contact;
            if (!ShapeContact::Between(shape, wall.shape, contact)) continue;
            ResolveAgainstStatic(body, contact, std::min(mine.friction, wall.friction));
            shape.Translate(contact.normal * contact.depth);
            bounds = shape.Bounds();
            deep = deep || contact.depth > kSettledDepth;
        }
        for (std::size_t j = i + 1; j < solidDynamic_.size(); ++j) {
            const ColliderState& theirs =
                colliderStates_[static_cast<std::size_t>(solidDynamic_[j])];
            if (theirs.body == mine.body) continue;
            const ColliderShape other = CurrentShape(theirs);
            ShapeContact contact;
            if (!bounds.Overlaps(other.Bounds()) || !ShapeContact::Between(shape, other, contact))
                continue;
            ResolveBetweenBodies(body, bodyStates_[static_cast<std::size_t>(theirs.body)], contact);
            shape = CurrentShape(mine);
            bounds = shape.Bounds();
            deep = deep || contact.depth > kSettledDepth;
        }
    }
    return deep;
}

void PhysicsWorld::ResolveAgainstStatic(BodyState& body, const ShapeContact& contact,
                                        float friction) {
    body.position += contact.normal * contact.depth;
    const bool support = contact.normal.y >= kSupportNormalY;
    body.supported = body.supported || support;
    Vec3& v = body.body->velocity;
    const float into = Vec3::Dot(v, contact.normal);
    if (into >= 0.0f) return;
    v -= contact.normal * into;
    if (support) ApplyFriction(v, contact.normal, -into * friction);
}

void PhysicsWorld::ResolveBetweenBodies(BodyState& a, BodyState& b, const ShapeContact& contact) {
    const float total = a.inverseMass + b.inverseMass;
    const float shareA = a.inverseMass / total;
    a.position += contact.normal * (contact.depth * shareA);
    b.position -= contact.normal * (contact.depth * (1.0f - shareA));
    a.supported = a.supported || contact.normal.y >= kSupportNormalY;
    b.supported = b.supported || -contact.normal.y >= kSupportNormalY;
    Vec3& va = a.body->velocity;
    Vec3& vb = b.body->velocity;
    const float closing = Vec3::Dot(va - vb, contact.normal);
    if (closing >= 0.0f) return;
    const float impulse = -closing / total;
    va += contact.normal * (impulse * a.inverseMass);
    vb -= contact.normal * (impulse * b.inverseMass);
}

void PhysicsWorld::FinishBodies() {
    for (BodyState& body : bodyStates_) {
        if (!body.moving) continue;
        Vec3& v = body.body->velocity;
        if (body.supported && v.SqrLength() < kRestSpeed * kRestSpeed) {
            v = {};
            if ((body.position - body.start).SqrLength() < kRestShift * kRestShift)
                body.position = body.start;
        }
        if (!(body.position == body.start)) body.body->transform()->SetPosition(body.position);
    }
}

// ---- Triggers ----

std::uint64_t PhysicsWorld::PairKey(std::uint32_t serialA, std::uint32_t serialB) {
    if (serialA > serialB) std::swap(serialA, serialB);
    return (static_cast<std::uint64_t>(serialA) << 32) | serialB;
}

bool PhysicsWorld::Contains(const std::vector<TriggerPair>& pairs, std::uint64_t key) {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                               [](const TriggerPair& p, std::uint64_t k) { return p.key < k; });
    return it != pairs.end() && it->key == key;
}

void PhysicsWorld::FindTriggerPairs() {
    // Colliders carried by a moving body are where the body ended the step.
    for (ColliderState& state : colliderStates_) {
        if (state.body < 0 || !bodyStates_[static_cast<std::size_t>(state.body)].moving) continue;
        state.shape = CurrentShape(state);
        state.bounds = state.shape.Bounds();
        state.moved = true;
    }
    nextPairs_.clear();
    for (const TriggerCandidate& candidate : triggerCandidates_) {
        const ColliderState& first = colliderStates_[candidate.first];
        const ColliderState& second = colliderStates_[candidate.second];
        if (!first.bounds.Overlaps(second.bounds)) continue;
        ShapeContact contact;
        if (!ShapeContact::Between(first.shape, second.shape, contact)) continue;
        nextPairs_.push_back(
            {PairKey(first.serial, second.serial), first.collider, second.collider});
    }
    std::sort(nextPairs_.begin(), nextPairs_.end(),
              [](const TriggerPair& x, const TriggerPair& y) { return x.key < y.key; });
}

void PhysicsWorld::SendTriggerChanges(Scene& scene) {
    // A handler may load another scene at once; then every list here is gone and we stop.
    const std::uint32_t unloads = unloadCount_;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if (Contains(nextPairs_, pairs_[i].key)) continue;
        SendLeave(scene, pairs_[i]);
        if (unloadCount_ != unloads) return;
    }
    for (std::size_t i = 0; i < nextPairs_.size(); ++i) {
        if (Contains(pairs_, nextPairs_[i].key)) continue;
        SendEnter(scene, nextPairs_[i]);
        if (unloadCount_ != unloads) return;
    }
    pairs_.swap(nextPairs_);
}

void PhysicsWorld::SendLeave(Scene& scene, const TriggerPair& pair) {
    Collider* a = pair.a.Get();
    Collider* b = pair.b.Get();
    if (!a || !b) return;
    scene.SendTriggerLeave(*a->gameObject(), b);
    if (pair.a.Get() && pair.b.Get()) scene.SendTriggerLeave(*b->gameObject(), a);
}

void PhysicsWorld::SendEnter(Scene& scene, const TriggerPair& pair) {
    Collider* a = pair.a.Get();
    Collider* b = pair.b.Get();
    if (!a || !b) return;
    scene.SendTriggerEnter(*a->gameObject(), b);
    if (pair.a.Get() && pair.b.Get()) scene.SendTriggerEnter(*b->gameObject(), a);
}

}  // namespace engine
