#pragma once

#include <span>
#include <string_view>

#include "render/MeshData.h"

namespace render {

// The kitchen's meshes, built from code by id (docs/meshes.md lists them with their sizes and
// pivots). Pure geometry: the GL side uploads what Build makes.
class MeshLibrary {
  public:
    // How the renderer shades a mesh beyond its material.
    struct Traits {
        bool unlit = false;       // drawn in its colour without light (glowing rings, markers)
        bool floorTiles = false;  // a checker of 1-unit tiles in world space
    };

    // Every id Build knows, in a fixed order.
    static std::span<const std::string_view> Ids();
    // Appends the mesh to `out`; false for an unknown id (nothing appended).
    static bool Build(std::string_view id, MeshData& out);
    static Traits TraitsOf(std::string_view id);
};

}  // namespace render
