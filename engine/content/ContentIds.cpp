/*
 * Maps the ids of a load to what they name and picks the object a reference field can take.
 * ResolveReference looks the entry up through Get, then offers the target, the object's transform
 * and its other components to the field's type test, in that order. Failure gives nullptr with the
 * reason in `error`.
 */
#include "engine/content/ContentIds.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

bool ContentIds::Add(const std::string& id, Entry entry) {
    return entries_.emplace(id, std::move(entry)).second;
}

const ContentIds::Entry* ContentIds::Get(std::string_view id) const {
    auto it = entries_.find(std::string(id));
    return it == entries_.end() ? nullptr : &it->second;
}

Object* ContentIds::Resolve(std::string_view id) {
    const Entry* e = Get(id);
    return e ? e->target : nullptr;
}

Object* ContentIds::ResolveReference(std::string_view id, bool (*accepts)(const Object&),
                                     std::string& error) {
    const Entry* e = Get(id);
    if (!e) {
        error = "no object, component or record has the id \"" + std::string(id) + "\"";
        return nullptr;
    }
    // The target is dereferenced unchecked, so an entry must be added with a non-null one.
    if (accepts(*e->target)) return e->target;
    if (e->kind != Kind::Object) {
        error = "id \"" + std::string(id) + "\" names " + e->where +
                ", which is not of the field's type";
        return nullptr;
    }
    // Tried before the others are counted, so a field that takes any component gets the transform
    // instead of an ambiguity.
    Transform* t = e->object->transform();
    if (accepts(*t)) return t;
    Component* match = nullptr;
    int matches = 0;
    for (const auto& c : e->object->Components()) {
        if (c.get() == t || !accepts(*c)) continue;
        // Counting goes on after the first match: with three that fit, `matches` ends at 3, which
        // is refused and named in the message.
        if (++matches == 1) match = c.get();
    }
    if (matches == 1) return match;
    if (matches == 0)
        error = "id \"" + std::string(id) + "\" names " + e->where +
                ", which has no component of the field's type";
    else
        error = "id \"" + std::string(id) + "\" names " + e->where + ", which has " +
                std::to_string(matches) +
                " components of the field's type; give the one meant an id of its own";
    return nullptr;
}

}  // namespace engine
