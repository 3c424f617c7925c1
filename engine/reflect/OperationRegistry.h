#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/TypeRegistry.h"

namespace engine {

class Component;
class GameObject;

// Public operations without arguments that on-screen controls call by name on a scene object
// ("HadlePickupForMob" on the object "Chef1"); the simulator's scripts reach them the same way.
// A component type lists each such operation once, in its source file:
//
//   STOVENIC_REGISTER_OPERATION(PlayerController, HadlePickupForMob);
//
// An operation registered on a base class is found on every component derived from it.
class OperationRegistry {
  public:
    using Invoke = void (*)(Component&);
    using Accepts = bool (*)(const Component&);
    struct Operation {
        std::string typeName;
        std::string name;
        Accepts accepts;
        Invoke invoke;
    };

    template <auto Method>
    static bool Add(std::string typeName, std::string name) {
        using C = typename Traits<decltype(Method)>::Class;
        static_assert(std::is_base_of_v<Component, C>, "operations belong to components");
        Insert({std::move(typeName), std::move(name),
                [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; },
                [](Component& c) { (dynamic_cast<C&>(c).*Method)(); }});
        return true;
    }

    // The first component of `object`, in component order, that has the operation; nullptr if
    // none has it. `operation` (optional) receives the entry found.
    static Component* FindTarget(const GameObject& object, std::string_view name,
                                 const Operation** operation = nullptr);
    // Calls the operation on the object; false, and nothing called, when no component has it.
    static bool Call(GameObject& object, std::string_view name);
    // Whether any registered type has an operation of this name.
    static bool IsKnown(std::string_view name);
    static const std::vector<Operation>& All() { return Table(); }

  private:
    template <typename M>
    struct Traits;
    template <typename C, typename R>
    struct Traits<R (C::*)()> {
        using Class = C;
    };
    template <typename C, typename R>
    struct Traits<R (C::*)() noexcept> {
        using Class = C;
    };

    static void Insert(Operation operation);
    static std::vector<Operation>& Table();
};

}  // namespace engine

#define STOVENIC_REGISTER_OPERATION(Type, Name)                                          \
    [[maybe_unused]] static const bool STOVENIC_CONCAT(registeredOperation_, __LINE__) = \
        ::engine::OperationRegistry::Add<&Type::Name>(#Type, #Name)
