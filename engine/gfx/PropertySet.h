#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// Named shader values (ints, floats, colours) keyed by property id. Writing a key that is
// already present changes it in place; only a new key may grow the storage.
class PropertySet {
  public:
    enum class Kind : std::uint8_t { Int, Float, Color };
    struct Entry {
        int id = 0;
        Kind kind = Kind::Float;
        int intValue = 0;
        float floatValue = 0.0f;
        Color colorValue{};
    };

    void SetInt(int id, int value);
    void SetFloat(int id, float value);
    void SetColor(int id, Color value);

    // Ints and floats read each other (a float read as an int rounds to nearest); a colour is
    // read only as a colour. False when the key is absent or holds the other sort of value.
    bool TryGetInt(int id, int& out) const;
    bool TryGetFloat(int id, float& out) const;
    bool TryGetColor(int id, Color& out) const;
    bool Has(int id) const { return Find(id) != nullptr; }

    // Empties the set and keeps its storage for the next keys.
    void Clear() { entries_.clear(); }
    // Becomes a copy of `other`, reusing this set's storage when it is large enough.
    void CopyFrom(const PropertySet& other);
    void Reserve(std::size_t count) { entries_.reserve(count); }

    bool Empty() const { return entries_.empty(); }
    std::size_t Count() const { return entries_.size(); }
    std::size_t Capacity() const { return entries_.capacity(); }
    std::span<const Entry> Entries() const { return entries_; }

  private:
    Entry* Find(int id);
    const Entry* Find(int id) const;
    Entry& Slot(int id);

    std::vector<Entry> entries_;
};

}  // namespace engine

#include "engine/reflect/FieldCodec.h"

namespace engine {

// In content files a property set is an object of property names:
//   {"_Color": [1, 0.5, 0, 1], "Highlight_": 0, "_Glossiness": 0.4}
// three or four numbers make a colour, a whole number an int, any other number a float.
template <>
struct FieldCodec<PropertySet> {
    static std::string Name() { return "shader properties"; }
    static void Copy(const PropertySet& s, PropertySet& d, const Remapper&) { d.CopyFrom(s); }
    static bool Read(PropertySet& d, const Json& v, ReadContext& ctx, std::string& error);
};

}  // namespace engine
