#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

// Answers "is this component a T?" without a dynamic_cast per question. Every component class
// gets a small number when its first component is added; per asked type T, a table remembers
// for each number whether that class is a T, worked out once by a dynamic_cast. Looking up a
// component by type is then a table read, which the renderer and the game do for many objects
// every frame.
class ComponentTypes {
  public:
    // The number of the component's own (most derived) class.
    static std::uint16_t NumberOf(const std::type_info& type);

    template <typename T>
    static T* Cast(Component* component);

  private:
    enum class Answer : std::uint8_t { Unknown, No, Yes };
    static std::size_t Count();
    template <typename T>
    static Answer Ask(Component* component, std::vector<Answer>& answers);
};

}  // namespace engine
