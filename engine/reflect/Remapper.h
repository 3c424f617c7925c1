#pragma once

#include <functional>
#include <utility>

namespace engine {

class Object;

// Maps references of a copied hierarchy to the copies; references that point outside it map
// to nullptr and are kept as they were.
class Remapper {
public:
    Remapper() = default;
    explicit Remapper(std::function<Object*(const Object*)> map) : map_(std::move(map)) {}
    Object* Map(const Object* original) const { return map_ ? map_(original) : nullptr; }

private:
    std::function<Object*(const Object*)> map_;
};

}  // namespace engine
