/*
 * Stores shader values as a flat list of tagged entries, at most one per id, searched linearly.
 * Writes go through Slot, which reuses or appends an entry, and the kind written last decides
 * which reads succeed. Ints and floats convert into each other on reading; colours convert to
 * nothing else.
 */
#include "engine/gfx/PropertySet.h"

#include <cmath>

namespace engine {

PropertySet::Entry* PropertySet::Find(int id) {
    for (Entry& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

const PropertySet::Entry* PropertySet::Find(int id) const {
    for (const Entry& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

// The reference is good only until the next append, which may move the entries.
PropertySet::Entry& PropertySet::Slot(int id) {
    if (Entry* e = Find(id)) return *e;
    Entry& added = entries_.emplace_back();
    added.id = id;
    return added;
}

void PropertySet::SetInt(int id, int value) {
    Entry& e = Slot(id);
    e.kind = Kind::Int;
    e.intValue = value;
}

void PropertySet::SetFloat(int id, float value) {
    Entry& e = Slot(id);
    e.kind = Kind::Float;
    e.floatValue = value;
}

void PropertySet::SetColor(int id, Color value) {
    Entry& e = Slot(id);
    e.kind = Kind::Color;
    e.colorValue = value;
}

// On failure out is left untouched; callers rely on this to keep a preset fallback.
bool PropertySet::TryGetInt(int id, int& out) const {
    const Entry* e = Find(id);
    if (!e) return false;
    if (e->kind == Kind::Int) return out = e->intValue, true;
    // Rounds to nearest with halves away from zero: 2.5 reads as 3 and -2.5 as -3.
    if (e->kind == Kind::Float) return out = static_cast<int>(std::lround(e->floatValue)), true;
    return false;
}

bool PropertySet::TryGetFloat(int id, float& out) const {
    const Entry* e = Find(id);
    if (!e) return false;
    if (e->kind == Kind::Float) return out = e->floatValue, true;
    if (e->kind == Kind::Int) return out = static_cast<float>(e->intValue), true;
    return false;
}

bool PropertySet::TryGetColor(int id, Color& out) const {
    const Entry* e = Find(id);
    if (!e || e->kind != Kind::Color) return false;
    out = e->colorValue;
    return true;
}

void PropertySet::CopyFrom(const PropertySet& other) {
    // Assigning a vector from its own range is not allowed, so self-copy must leave early.
    if (this == &other) return;
    // Assign reuses the existing capacity, so copying a set that fits allocates nothing.
    entries_.assign(other.entries_.begin(), other.entries_.end());
}

}  // namespace engine

#include "engine/gfx/Shader.h"

namespace engine {

// Picks each value's kind from its JSON form: an array is a colour, an integer an Int, any other
// number a Float.
bool FieldCodec<PropertySet>::Read(PropertySet& d, const Json& v, ReadContext& ctx,
                                   std::string& error) {
    if (!v.is_object()) return error = "expected an object of shader property names", false;
    PropertySet read;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const int id = Shader::PropertyToID(it.key());
        const Json& value = it.value();
        if (value.is_array()) {
            Color c;
            if (!FieldCodec<Color>::Read(c, value, ctx, error)) {
                error = "property \"" + it.key() + "\": " + error;
                return false;
            }
            read.SetColor(id, c);
        } else if (value.is_number_integer()) {
            read.SetInt(id, value.get<int>());
        } else if (value.is_number()) {
            const float f = value.get<float>();
            // Catches numbers that overflow a float, such as 1e39, which would otherwise be stored
            // as infinity.
            if (!std::isfinite(f))
                return error = "property \"" + it.key() + "\": expected a finite number", false;
            read.SetFloat(id, f);
        } else {
            error = "property \"" + it.key() + "\": expected a number or [r, g, b(, a)]";
            return false;
        }
    }
    // Values are gathered in a local set first, so an error in any property leaves d unchanged; on
    // success the old contents are replaced, not merged.
    d.CopyFrom(read);
    return true;
}

}  // namespace engine
