/*
 * Keeps animation parameters in a small per-animator list that is searched linearly by id, with
 * ids made by hashing names. Setters go through Slot, which adds a missing entry, while getters go
 * through Find and add nothing. The table that maps ids back to names is shared by all animators
 * and is filled only by StringToHash.
 */
#include "engine/gfx/Animator.h"

#include <unordered_map>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {
// 32-bit FNV-1a: stable across runs and platforms.
std::uint32_t Fnv1a(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char ch : text) {
        h ^= ch;
        h *= 16777619u;
    }
    return h;
}
// A function-local static, so the table is ready even when an id is computed during static
// initialisation elsewhere.
std::unordered_map<int, std::string>& HashNames() {
    static std::unordered_map<int, std::string> names;
    return names;
}
}  // namespace

int Animator::StringToHash(std::string_view name) {
    const int id = static_cast<int>(Fnv1a(name));
    auto& names = HashNames();
    // The first name to claim an id keeps it. A different name with the same hash still gets that
    // id, so the two address one parameter and only the warning tells.
    auto [it, added] = names.try_emplace(id, name);
    if (!added && it->second != name)
        Log::Warning("[Animator] Parameter names \"", it->second, "\" and \"", name,
                     "\" share an id");
    return id;
}

const std::string& Animator::HashName(int id) {
    static const std::string none;
    auto& names = HashNames();
    auto it = names.find(id);
    return it == names.end() ? none : it->second;
}

Animator::Parameter* Animator::Find(int id) {
    for (Parameter& p : parameters_)
        if (p.id == id) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::Find(int id) const {
    for (const Parameter& p : parameters_)
        if (p.id == id) return &p;
    return nullptr;
}

// The returned reference holds only until another parameter is added, since growing the vector can
// move the entries.
Animator::Parameter& Animator::Slot(int id, ParameterKind kind) {
    Parameter* p = Find(id);
    if (!p) {
        p = &parameters_.emplace_back();
        p->id = id;
    }
    // Only the kind changes here; the other value fields survive. After SetInteger(id, 3) and
    // SetFloat(id, 1.5f), GetInteger still returns 3.
    p->kind = kind;
    return *p;
}

void Animator::SetFloat(int id, float value) { Slot(id, ParameterKind::Float).floatValue = value; }
void Animator::SetInteger(int id, int value) { Slot(id, ParameterKind::Int).intValue = value; }
void Animator::SetBool(int id, bool value) { Slot(id, ParameterKind::Bool).boolValue = value; }

void Animator::SetTrigger(int id) {
    Parameter& p = Slot(id, ParameterKind::Trigger);
    p.triggerSet = true;
    ++p.triggerCount;
}

void Animator::ResetTrigger(int id) {
    if (Parameter* p = Find(id)) p->triggerSet = false;
}

float Animator::GetFloat(int id) const {
    const Parameter* p = Find(id);
    return p ? p->floatValue : 0.0f;
}

int Animator::GetInteger(int id) const {
    const Parameter* p = Find(id);
    return p ? p->intValue : 0;
}

bool Animator::GetBool(int id) const {
    const Parameter* p = Find(id);
    return p && p->boolValue;
}

bool Animator::IsTriggerSet(int id) const {
    const Parameter* p = Find(id);
    return p && p->triggerSet;
}

int Animator::TriggerCount(int id) const {
    const Parameter* p = Find(id);
    return p ? p->triggerCount : 0;
}

// Clears the flag but not the count: after two SetTrigger calls the first consume returns true,
// the second false, and TriggerCount stays 2.
bool Animator::ConsumeTrigger(int id) {
    Parameter* p = Find(id);
    if (!p || !p->triggerSet) return false;
    p->triggerSet = false;
    return true;
}

}  // namespace engine

STOVENIC_REGISTER_COMPONENT(engine::Animator, "Animator") {
    t.Field("controller", &engine::Animator::controller);
    t.Field("speed", &engine::Animator::speed);
}
