#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "render/Mat4.h"
#include "render/MeshData.h"

namespace render {

// Appends simple solids to a mesh: boxes, solids of revolution (lathes), spheres and tori, in
// the current paint and through the current placement. Used once per mesh at start-up.
class MeshBuilder {
  public:
    explicit MeshBuilder(MeshData& out) : out_(out) {}

    // The colour of what is added next and how much of the material colour it takes (0..1).
    void Paint(engine::Color color, float tint = 0.0f);
    // Places what is added next (positions and normals); Reset goes back to identity.
    void SetPlacement(const Mat4& placement);
    void ResetPlacement() { SetPlacement(Mat4::Identity()); }

    // An axis-aligned box with flat faces.
    void Box(engine::Vec3 center, engine::Vec3 size);
    // A solid of revolution about +Y through `base`: `profile` holds (radius, height) points
    // from bottom to top. Each band between two points is shaded by its own slope; with
    // `smooth` neighbouring bands blend so curved outlines look round.
    void Lathe(engine::Vec3 base, std::span<const engine::Vec2> profile, int segments,
               bool smooth = false);
    void Lathe(engine::Vec3 base, std::initializer_list<engine::Vec2> profile, int segments,
               bool smooth = false) {
        Lathe(base, std::span<const engine::Vec2>(profile.begin(), profile.size()), segments,
              smooth);
    }
    // A closed cylinder standing on `base`.
    void Cylinder(engine::Vec3 base, float radius, float height, int segments);
    // An ellipsoid with the given half-extents.
    void Sphere(engine::Vec3 center, engine::Vec3 radii, int rings, int segments);
    // A ring lying in the XZ plane (the tube of radius `minor` around a circle of `major`).
    void Torus(engine::Vec3 center, float major, float minor, int majorSegments, int minorSegments);
    // One flat triangle, with the normal it faces.
    void Triangle(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c);

    MeshData& Output() { return out_; }

  private:
    std::uint32_t AddVertex(engine::Vec3 position, engine::Vec3 normal);
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

    MeshData& out_;
    std::uint8_t color_[4] = {255, 255, 255, 255};
    float tint_ = 0.0f;
    Mat4 placement_;
    Mat4 normalPlacement_;
};

}  // namespace render
