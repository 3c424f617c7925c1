#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {

// Which mesh an object shows: a mesh id the renderer builds ("counter", "tomato_raw", ...).
// An empty id shows nothing.
class MeshFilter : public Component {
  public:
    std::string mesh;  // authored

    const std::string& Mesh() const { return mesh; }
    void SetMesh(const std::string& id) { mesh = id; }
};

}  // namespace engine
