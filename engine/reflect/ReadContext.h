#pragma once

#include <string_view>

namespace engine {

class Object;

// What a field needs while it is read from a content file: the objects, components and records
// of the file by id.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // The object, component or record with this id, or nullptr.
    virtual Object* Resolve(std::string_view id) = 0;
};

}  // namespace engine
