#pragma once

#include <string>
#include <string_view>

namespace engine {

// Shader property names as small integer ids. A component looks its ids up once (at
// construction or in a static) and uses the id from then on, so a frame never hashes a name.
class Shader {
  public:
    // The id of a property name; the same name always gives the same id. Never 0.
    static int PropertyToID(std::string_view name);
    // The name an id was made from, or an empty string for an id never handed out.
    static const std::string& PropertyName(int id);
};

}  // namespace engine
