/*
 * Gives fields of different types one interface, so that code holding a FieldInfo can read, copy
 * and check a field without knowing its type. MemberField joins a pointer to member with the codec
 * for that member's type: it finds the member in the given object and hands it over. The required
 * flag is only stored, and changes neither Read nor Copy.
 */
#pragma once

#include <string>
#include <utility>

#include "engine/reflect/FieldCodec.h"

namespace engine {

class Object;

// One authored field of a registered type: what the loader reads, what a copy carries over.
class FieldInfo {
public:
    FieldInfo(std::string name, bool required) : name_(std::move(name)), required_(required) {}
    virtual ~FieldInfo() = default;

    const std::string& Name() const { return name_; }
    bool Required() const { return required_; }

    virtual std::string TypeName() const = 0;
    virtual void Copy(const Object& src, Object& dst, const Remapper& remap) const = 0;
    virtual bool Read(Object& target, const Json& value, ReadContext& ctx, std::string& error) const = 0;
    // For required references: has a value been given?
    virtual bool IsSet(const Object& target) const = 0;

private:
    std::string name_;
    bool required_;
};

template <typename C, typename M>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, M C::*member, bool required)
        : FieldInfo(std::move(name), required), member_(member) {}

    std::string TypeName() const override { return FieldCodec<M>::Name(); }
    void Copy(const Object& src, Object& dst, const Remapper& remap) const override {
        FieldCodec<M>::Copy(Of(src), Of(dst), remap);
    }
    bool Read(Object& target, const Json& value, ReadContext& ctx, std::string& error) const override {
        return FieldCodec<M>::Read(Of(target), value, ctx, error);
    }
    bool IsSet(const Object& target) const override {
        // The choice is made at compile time from whether the codec has an IsSet, as the one for
        // Handle does.
        if constexpr (requires(const M& m) { FieldCodec<M>::IsSet(m); })
            return FieldCodec<M>::IsSet(Of(target));
        else
            return true;
    }

private:
    // A cast to a reference throws std::bad_cast if the object is not a C, so a field must only be
    // used with objects of its own type.
    M& Of(Object& o) const { return dynamic_cast<C&>(o).*member_; }
    const M& Of(const Object& o) const { return dynamic_cast<const C&>(o).*member_; }
    M C::*member_;
};

}  // namespace engine
