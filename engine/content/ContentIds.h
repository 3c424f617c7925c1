#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/reflect/ReadContext.h"

namespace engine {

class GameObject;
class Object;

// The ids of one content load. Objects, components and records share one id space. A reference
// field resolves an id like this:
//   - a record id or a component id: exactly that record or component;
//   - an object id: the object itself if the field takes objects, else its transform if the field
//     takes transforms, else the one component of the object the field takes. Two such components
//     are ambiguous and refused: give the one meant its own id.
class ContentIds : public ReadContext {
  public:
    enum class Kind { Object, Component, Record };
    struct Entry {
        Kind kind;
        Object* target;
        GameObject* object;  // the object itself or the component's object; nullptr for records
        std::string where;   // how errors name it: object "Kitchen/Chef1", Plate on object "Plate"
        std::string file;
    };

    // False when the id is taken; the first user is then left in place.
    bool Add(const std::string& id, Entry entry);
    const Entry* Get(std::string_view id) const;

    Object* Resolve(std::string_view id) override;
    Object* ResolveReference(std::string_view id, bool (*accepts)(const Object&),
                             std::string& error) override;

    template <typename Fn>
    void ForEach(Fn&& fn) const {
        for (const auto& [id, entry] : entries_) fn(id, entry);
    }

  private:
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
