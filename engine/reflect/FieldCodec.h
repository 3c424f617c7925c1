/*
 * Turns JSON values into typed fields and copies fields between objects, with the FieldCodec
 * specialisation chosen at compile time from the field's type. A type that matches none fails to
 * compile, because the primary template has no body. Read checks the kind of JSON value before
 * converting it, and returns false on failure, with error as the place for the message. Copy takes
 * a Remapper, which plain values ignore and handles use to follow objects into the copy. Lists
 * pass both jobs on to the codec of their items.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/Remapper.h"

namespace engine {

using Json = nlohmann::json;

// How one field type is named, copied and read from a content file. Specialise it next to a
// new value type to make that type usable as an authored field.
template <typename T, typename Enable = void>
struct FieldCodec;

namespace detail {
// A failure part way leaves the earlier numbers in out. The codecs therefore read into a local
// array and assign the field only after success, so a bad value leaves the field as it was.
inline bool ReadFloats(const Json& v, float* out, std::size_t n, std::string& error, const char* what) {
    if (!v.is_array() || v.size() != n) {
        error = std::string("expected ") + what;
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!v[i].is_number()) {
            error = std::string("expected ") + what;
            return false;
        }
        out[i] = v[i].get<float>();
    }
    return true;
}

// A whole number that fits T. A number too large for any whole type reads as a double; one
// that is whole but beyond T's range is named out of range rather than fractional.
template <typename T>
bool ReadWhole(const Json& v, T& out, std::string& error) {
    using Limits = std::numeric_limits<T>;
    bool fits = false;
    // The library's is_number_integer is true for unsigned values as well, so this test must come
    // first; a value above the int64 maximum would not survive the signed branch. For an 8-bit
    // unsigned T, 300 fails 300 <= 255 and is reported as out of range, from 0 to 255.
    if (v.is_number_unsigned()) {
        fits = v.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
    } else if (v.is_number_integer()) {
        const std::int64_t i = v.get<std::int64_t>();
        fits = Limits::is_signed ? i >= static_cast<std::int64_t>(Limits::min()) &&
                                       i <= static_cast<std::int64_t>(Limits::max())
                                 : i >= 0 && static_cast<std::uint64_t>(i) <=
                                                 static_cast<std::uint64_t>(Limits::max());
    } else if (v.is_number_float()) {
        const double f = v.get<double>();
        // For an int, 1e30 is whole and beyond the range, so it goes on with fits still false and
        // gets the range message. 2.5 is refused as not whole, and so is 2.0, because a number
        // written with a fraction part is stored as a double.
        const bool wholeBeyond =
            std::isfinite(f) && std::trunc(f) == f &&
            (f < static_cast<double>(Limits::min()) || f > static_cast<double>(Limits::max()));
        if (!wholeBeyond) return error = "expected a whole number", false;
    } else {
        return error = "expected a whole number", false;
    }
    if (!fits) {
        error = "out of range: expected a whole number from " + std::to_string(Limits::min()) +
                " to " + std::to_string(Limits::max());
        return false;
    }
    // Reached only once the value is known to fit, so the conversion cannot wrap and a refused
    // value leaves out untouched.
    out = v.get<T>();
    return true;
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static std::string Name() { return "bool"; }
    static void Copy(const bool& s, bool& d, const Remapper&) { d = s; }
    static bool Read(bool& d, const Json& v, ReadContext&, std::string& error) {
        // The comma expression stores the message and then yields false as the result; the codecs
        // below use the same form.
        if (!v.is_boolean()) return error = "expected true or false", false;
        d = v.get<bool>();
        return true;
    }
};

// bool is an integral type too, but it is kept out here because its values are written as true or
// false, not as numbers.
template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string Name() { return "int"; }
    static void Copy(const T& s, T& d, const Remapper&) { d = s; }
    static bool Read(T& d, const Json& v, ReadContext&, std::string& error) {
        return detail::ReadWhole(v, d, error);
    }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string Name() { return "float"; }
    static void Copy(const T& s, T& d, const Remapper&) { d = s; }
    static bool Read(T& d, const Json& v, ReadContext&, std::string& error) {
        if (!v.is_number()) return error = "expected a number", false;
        d = v.get<T>();
        // Checked after the conversion, because a number can be finite as a double and still too
        // large for T: 1e300 becomes infinite as a 32-bit float. The field has been overwritten by
        // then, even though the read fails.
        if (!std::isfinite(d)) return error = "expected a finite number", false;
        return true;
    }
};

// An enum is written as its number, not as the name of an enumerator, and the limits are those of
// its underlying type.
template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static std::string Name() { return "enum"; }
    static void Copy(const T& s, T& d, const Remapper&) { d = s; }
    static bool Read(T& d, const Json& v, ReadContext&, std::string& error) {
        std::underlying_type_t<T> value{};
        if (!detail::ReadWhole(v, value, error)) return false;
        d = static_cast<T>(value);
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static std::string Name() { return "string"; }
    static void Copy(const std::string& s, std::string& d, const Remapper&) { d = s; }
    static bool Read(std::string& d, const Json& v, ReadContext&, std::string& error) {
        if (!v.is_string()) return error = "expected a string", false;
        d = v.get<std::string>();
        return true;
    }
};

template <>
struct FieldCodec<Vec2> {
    static std::string Name() { return "vec2"; }
    static void Copy(const Vec2& s, Vec2& d, const Remapper&) { d = s; }
    static bool Read(Vec2& d, const Json& v, ReadContext&, std::string& error) {
        float f[2];
        if (!detail::ReadFloats(v, f, 2, error, "[x, y]")) return false;
        d = {f[0], f[1]};
        return true;
    }
};

template <>
struct FieldCodec<Vec3> {
    static std::string Name() { return "vec3"; }
    static void Copy(const Vec3& s, Vec3& d, const Remapper&) { d = s; }
    static bool Read(Vec3& d, const Json& v, ReadContext&, std::string& error) {
        float f[3];
        if (!detail::ReadFloats(v, f, 3, error, "[x, y, z]")) return false;
        d = {f[0], f[1], f[2]};
        return true;
    }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quat> {
    static std::string Name() { return "rotation"; }
    static void Copy(const Quat& s, Quat& d, const Remapper&) { d = s; }
    static bool Read(Quat& d, const Json& v, ReadContext&, std::string& error) {
        float f[3];
        if (!detail::ReadFloats(v, f, 3, error, "[x, y, z] degrees")) return false;
        d = Quat::Euler(f[0], f[1], f[2]);
        return true;
    }
};

template <>
struct FieldCodec<Color> {
    static std::string Name() { return "color"; }
    static void Copy(const Color& s, Color& d, const Remapper&) { d = s; }
    static bool Read(Color& d, const Json& v, ReadContext&, std::string& error) {
        // Alpha starts at 1, so [1, 0, 0] reads as opaque red (1, 0, 0, 1). Any length other than
        // 3 goes to the four-number read, which refuses all but 4 and names both forms.
        float f[4] = {0, 0, 0, 1};
        if (v.is_array() && v.size() == 3) {
            if (!detail::ReadFloats(v, f, 3, error, "[r, g, b] or [r, g, b, a]")) return false;
        } else if (!detail::ReadFloats(v, f, 4, error, "[r, g, b] or [r, g, b, a]")) {
            return false;
        }
        d = {f[0], f[1], f[2], f[3]};
        return true;
    }
};

// A reference by id to an object, component or record.
template <typename T>
struct FieldCodec<Handle<T>> {
    static std::string Name() { return "reference"; }
    static void Copy(const Handle<T>& s, Handle<T>& d, const Remapper& remap) {
        T* target = s.Get();
        // If the remapper has a counterpart for the target, the copy points at that counterpart.
        // With no target, or no counterpart, it keeps the source's handle, so a reference to
        // something outside the copied set still leads to the same object.
        if (Object* mapped = target ? remap.Map(target) : nullptr)
            d = dynamic_cast<T*>(mapped);
        else
            d = s;
    }
    static bool Read(Handle<T>& d, const Json& v, ReadContext& ctx, std::string& error) {
        // An explicit null is a valid value that clears the reference; it is not an error.
        if (v.is_null()) {
            d = nullptr;
            return true;
        }
        if (!v.is_string()) return error = "expected an id", false;
        // The predicate lets the lookup judge a candidate by its dynamic type, so an id that names
        // an object of another kind can be told apart from one that names a T or a type derived
        // from it.
        Object* o = ctx.ResolveReference(
            v.get<std::string>(), [](const Object& x) { return dynamic_cast<const T*>(&x) != nullptr; },
            error);
        if (!o) return false;
        d = dynamic_cast<T*>(o);
        return true;
    }
    // MemberField looks for this function at compile time. A codec without it has its fields
    // counted as set.
    static bool IsSet(const Handle<T>& h) { return !h.IsUnset(); }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static std::string Name() { return "list of " + FieldCodec<T>::Name(); }
    static void Copy(const std::vector<T>& s, std::vector<T>& d, const Remapper& remap) {
        d.resize(s.size());
        // Items are copied one by one through their own codec rather than by assigning the whole
        // vector, so that handles inside a list, or inside a list of lists, are remapped too.
        for (std::size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(s[i], d[i], remap);
    }
    static bool Read(std::vector<T>& d, const Json& v, ReadContext& ctx, std::string& error) {
        if (!v.is_array()) return error = "expected a list", false;
        d.clear();
        d.resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!FieldCodec<T>::Read(d[i], v[i], ctx, error)) {
                // Each level of nesting puts its index in front, giving for example "item 2: item
                // 0: expected a number". Reading stops at the first bad item, with the list
                // already resized and the items before it filled in.
                error = "item " + std::to_string(i) + ": " + error;
                return false;
            }
        }
        return true;
    }
};

}  // namespace engine
