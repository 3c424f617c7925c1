#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"

namespace Tamberlo::Core {

// The bare class name of T ("GameManager" for Stovenic::Managers::GameManager).
template <typename T>
std::string_view SimpleTypeName() {
    std::string_view full = T::kTypeName;
    std::size_t colon = full.rfind(':');
    return colon == std::string_view::npos ? full : full.substr(colon + 1);
}

// Base of a component expected once in the scene. Instance finds it (or makes one) and keeps
// it; a destroyed instance counts as absent, so the next scene resolves it again. T names
// itself with `static constexpr const char* kTypeName`.
template <typename T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (T* cached = _instance.Get()) return cached;
        engine::World* world = engine::World::Active();
        if (!world) return nullptr;
        engine::Scene& scene = world->GetScene();
        std::vector<T*> found;
        scene.FindAllActive<T>(found);
        if (!found.empty()) {
            _instance = found.front();
            if (found.size() > 1)
                engine::Log::Error("[Singleton] There is more than one ", SimpleTypeName<T>(), " in the scene.");
        }
        if (!_instance) {
            engine::Log::Warning("[Singleton] There is no instance of ", SimpleTypeName<T>(),
                                 " in the scene. Creating one now");
            engine::GameObject* go = scene.CreateObject("_" + std::string(SimpleTypeName<T>()));
            _instance = go->AddComponent<T>();
        }
        return _instance.Get();
    }

private:
    static inline engine::Handle<T> _instance;
};

}  // namespace Tamberlo::Core
