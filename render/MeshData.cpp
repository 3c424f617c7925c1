/*
 * Finds the axis-aligned box around a mesh in one pass over its vertices; the indices play no
 * part.
 */
#include "render/MeshData.h"

#include <algorithm>

namespace render {

MeshData::Box MeshData::Bounds() const {
    if (vertices.empty()) return {};
    // Starting from a real vertex instead of zeros keeps the origin out of the box when the mesh
    // lies away from it.
    Box box{{vertices[0].position[0], vertices[0].position[1], vertices[0].position[2]},
            {vertices[0].position[0], vertices[0].position[1], vertices[0].position[2]}};
    for (const MeshVertex& v : vertices) {
        box.min = {std::min(box.min.x, v.position[0]), std::min(box.min.y, v.position[1]),
                   std::min(box.min.z, v.position[2])};
        box.max = {std::max(box.max.x, v.position[0]), std::max(box.max.y, v.position[1]),
                   std::max(box.max.z, v.position[2])};
    }
    return box;
}

}  // namespace render
