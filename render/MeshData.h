#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vec3.h"

namespace render {

// One vertex of a procedural mesh. `tint` says how much of the material's "_Color" the vertex
// takes: 0 keeps its own colour (a tomato's stalk), 1 multiplies the material colour in (the
// fruit, painted white so it takes the material colour exactly).
struct MeshVertex {
    float position[3];
    float normal[3];
    std::uint8_t color[4];
    float tint;
};
static_assert(sizeof(MeshVertex) == 32, "the GL vertex layout expects 32 bytes");

// Triangles of one mesh, ready to upload.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    struct Box {
        engine::Vec3 min{};
        engine::Vec3 max{};
        engine::Vec3 Size() const { return max - min; }
    };
    // The bounds of every vertex; an empty mesh has an empty box at the origin.
    Box Bounds() const;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

}  // namespace render
