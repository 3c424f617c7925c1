#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"

namespace Tamberlo::Core {

namespace detail {

// The compiler's spelling of T, taken from the signature of this function.
template <typename T>
constexpr std::string_view QualifiedTypeName() {
    std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    std::size_t begin = signature.find(marker);
    if (begin == std::string_view::npos) return signature;
    begin += marker.size();
    int depth = 0;
    std::size_t end = begin;
    for (; end < signature.size(); ++end) {
        char c = signature[end];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        if (depth == 0 && (c == ';' || c == ']')) break;
    }
    return signature.substr(begin, end - begin);
}

// Drops every enclosing namespace or class; template arguments stay as written.
constexpr std::string_view StripScopes(std::string_view name) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        char c = name[i];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        if (depth == 0 && c == ':' && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

}  // namespace detail

// The bare class name of T ("GameManager" for Stovenic::Managers::GameManager).
template <typename T>
constexpr std::string_view SimpleTypeName() {
    return detail::StripScopes(detail::QualifiedTypeName<T>());
}

// Base of a component expected once in the scene. Instance finds it (or makes one) and keeps
// it; a destroyed instance counts as absent, so the next scene resolves it again.
template <typename T>
class Singleton : public engine::Component {
  public:
    static T* Instance() {
        if (T* cached = _instance.Get(); cached && !cached->IsDestroyed()) return cached;
        _instance.Reset();
        engine::World* world = engine::World::Active();
        if (!world) return nullptr;
        engine::Scene& scene = world->GetScene();
        std::vector<T*> found;
        scene.FindAllActive<T>(found);
        if (!found.empty()) {
            _instance = found.front();
            if (found.size() > 1)
                engine::Log::Error("[Singleton] There is more than one ", SimpleTypeName<T>(),
                                   " in the scene.");
        }
        if (!_instance) {
            engine::Log::Warning("[Singleton] There is no instance of ", SimpleTypeName<T>(),
                                 " in the scene. Creating one now");
            std::string name(1, '_');  // appended: GCC 12 warns falsely on `"_" + string`
            name.append(SimpleTypeName<T>());
            engine::GameObject* go = scene.CreateObject(name);
            _instance = go->AddComponent<T>();
        }
        return _instance.Get();
    }

  private:
    static inline engine::Handle<T> _instance;
};

}  // namespace Tamberlo::Core
