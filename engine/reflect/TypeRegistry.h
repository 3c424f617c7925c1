/*
 * Lets a type describe itself during static initialisation and be looked up later by name or C++
 * type. A registration macro expands to a static bool whose initialiser calls one of the Register
 * functions. That function adds the description, sets a factory where the type can be made, and
 * hands a TypeBuilder to the describe function, which adds fields and a base.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/reflect/TypeInfo.h"
#include "engine/scene/Component.h"

namespace engine {

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // An authored field; `required` references must be given in content files.
    template <typename C, typename M>
    TypeBuilder& Field(std::string name, M C::*member, bool required = false) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or a base");
        // C may be a base of T, since &T::x for an inherited member has the base's member type.
        // The field still lands in T's own list, so a name the base also registers would be
        // visited twice by ForEachField.
        info_.AddField(std::make_unique<MemberField<C, M>>(std::move(name), member, required));
        return *this;
    }
    template <typename C, typename M>
    TypeBuilder& Required(std::string name, M C::*member) {
        return Field(std::move(name), member, true);
    }
    // The registered base whose fields this type also has.
    template <typename B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.SetBase(typeid(B));
        return *this;
    }

private:
    TypeInfo& info_;
};

// Every type that can be authored or copied registers here once, by name.
class TypeRegistry {
public:
    template <typename T>
    static bool RegisterComponent(std::string name, void (*describe)(TypeBuilder<T>&)) {
        TypeInfo& info = Add(std::move(name), TypeInfo::Kind::Component, typeid(T));
        info.SetComponentFactory([](GameObject& go) -> Component* { return go.AddComponent<T>(); });
        TypeBuilder<T> b(info);
        // A null describe registers the type without fields or a base; the description is already
        // in the tables at this point.
        if (describe) describe(b);
        return true;
    }
    template <typename T>
    static bool RegisterRecord(std::string name, void (*describe)(TypeBuilder<T>&)) {
        TypeInfo& info = Add(std::move(name), TypeInfo::Kind::Record, typeid(T));
        info.SetRecordFactory([]() -> std::unique_ptr<Object> { return std::make_unique<T>(); });
        TypeBuilder<T> b(info);
        if (describe) describe(b);
        return true;
    }
    // A base class with fields of its own that is never made by itself.
    template <typename T>
    static bool RegisterAbstract(std::string name, void (*describe)(TypeBuilder<T>&)) {
        // With no factory set, CanCreate() and CanCreateRecord() are both false; derived types
        // reach the entry through Base().
        TypeInfo& info = Add(std::move(name), TypeInfo::Kind::Abstract, typeid(T));
        TypeBuilder<T> b(info);
        if (describe) describe(b);
        return true;
    }

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static const TypeInfo* Of(const Object& object);
    template <typename T>
    static const TypeInfo* Get() {
        return Find(typeid(T));
    }

private:
    static TypeInfo& Add(std::string name, TypeInfo::Kind kind, std::type_index type);
};

}  // namespace engine

#define STOVENIC_CONCAT_INNER(a, b) a##b
#define STOVENIC_CONCAT(a, b) STOVENIC_CONCAT_INNER(a, b)

// In one source file per type:
//   STOVENIC_REGISTER_COMPONENT(OrderManager, "OrderManager") {
//       t.Field("spawnIntervalBetweenOrders", &OrderManager::spawnIntervalBetweenOrders);
//   }
#define STOVENIC_REGISTER_KIND(Kind, Type, NameText)                                                 \
    static void STOVENIC_CONCAT(DescribeType_, __LINE__)(::engine::TypeBuilder<Type> & t);           \
    [[maybe_unused]] static const bool STOVENIC_CONCAT(registeredType_, __LINE__) =                  \
        ::engine::TypeRegistry::Kind<Type>(NameText, &STOVENIC_CONCAT(DescribeType_, __LINE__));     \
    static void STOVENIC_CONCAT(DescribeType_, __LINE__)([[maybe_unused]] ::engine::TypeBuilder<Type> & t)

// The expansion ends in a function header, so the braces written after the macro become the
// describe body. Names are built from the line number, so two registrations in one source file
// need separate lines.
#define STOVENIC_REGISTER_COMPONENT(Type, NameText) STOVENIC_REGISTER_KIND(RegisterComponent, Type, NameText)
#define STOVENIC_REGISTER_RECORD(Type, NameText) STOVENIC_REGISTER_KIND(RegisterRecord, Type, NameText)
#define STOVENIC_REGISTER_ABSTRACT(Type, NameText) STOVENIC_REGISTER_KIND(RegisterAbstract, Type, NameText)
