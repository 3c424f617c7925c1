/*
 * Stores type descriptions in two static tables, one owning them by name and one pointing at them
 * by C++ type. Lookups return nullptr for an unknown key. The base links resolved here let field
 * search and field copying run along the inheritance chain.
 */
#include "engine/reflect/TypeRegistry.h"

#include <map>
#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {

namespace {
struct Tables {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};
Tables& TablesOf() {
    // Built on the first call, so registrations run by static initialisers in other source files
    // find it ready in whatever order they run.
    static Tables tables;
    return tables;
}
}  // namespace

TypeInfo& TypeRegistry::Add(std::string name, TypeInfo::Kind kind, std::type_index type) {
    Tables& t = TablesOf();
    auto info = std::make_unique<TypeInfo>(name, kind, type);
    TypeInfo* raw = info.get();
    t.byName[name] = std::move(info);
    t.byType[type] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Tables& t = TablesOf();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    Tables& t = TablesOf();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Of(const Object& object) { return Find(std::type_index(typeid(object))); }

const TypeInfo* TypeInfo::Base() const { return hasBase_ ? TypeRegistry::Find(base_) : nullptr; }

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    // The most derived type is searched first, so its field hides a base field of the same name.
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const auto& f : t->fields_)
            if (f->Name() == name) return f.get();
    return nullptr;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
    // Base fields come first, from the root down; FindField walks the other way.
    if (const TypeInfo* base = Base()) base->ForEachField(fn);
    for (const auto& f : fields_) fn(*f);
}

void TypeInfo::CopyFields(const Object& src, Object& dst, const Remapper& remap) const {
    ForEachField([&](const FieldInfo& f) { f.Copy(src, dst, remap); });
}

}  // namespace engine
