#pragma once

#include <string>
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
    // The target of a reference field: the thing with this id that `accepts` takes. A context may
    // let one id stand for several things (an object, its transform, its components); this one
    // takes exactly what Resolve returns. Sets `error` and answers nullptr when nothing fits.
    virtual Object* ResolveReference(std::string_view id, bool (*accepts)(const Object&),
                                     std::string& error) {
        Object* found = Resolve(id);
        if (found && accepts(*found)) return found;
        // Built by appending: the same text by operator+ trips a false overlap warning in GCC 12.
        error.assign(found ? "\"" : "no object with id \"").append(id);
        error.append(found ? "\" is not of the expected type" : "\"");
        return nullptr;
    }
};

}  // namespace engine
