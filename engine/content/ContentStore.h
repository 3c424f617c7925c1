#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;

// What a loaded content file leaves behind besides the scene objects: the records it made
// (owned here, so they live exactly as long as the scene), the ids of everything it named, and
// the hidden holder of its templates. It sits on one inactive object, "[Content]", whose
// children are the templates: they are never created or enabled themselves, only cloned.
class ContentStore : public Component {
  public:
    static constexpr const char* kObjectName = "[Content]";

    // The store of a loaded scene, or nullptr for a scene not built from a content file.
    static ContentStore* Of(const Scene& scene);

    // The object, component or record the file gave this id; nullptr if none, or if it died.
    Object* Find(std::string_view id) const;
    template <typename T>
    T* Find(std::string_view id) const {
        return dynamic_cast<T*>(Find(id));
    }
    // A template's root object by id (an inactive hierarchy, ready for Scene::Instantiate).
    GameObject* FindTemplate(std::string_view id) const;

    const std::vector<std::unique_ptr<Object>>& Records() const { return records_; }
    template <typename T>
    void FindRecords(std::vector<T*>& out) const {
        for (const auto& r : records_)
            if (auto* t = dynamic_cast<T*>(r.get())) out.push_back(t);
    }

    // Filled by the loader.
    Object* AddRecord(std::unique_ptr<Object> record);
    void SetId(std::string id, Object* target);

  private:
    std::vector<std::unique_ptr<Object>> records_;
    std::unordered_map<std::string, Handle<Object>> ids_;
};

}  // namespace engine
