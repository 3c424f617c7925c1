/*
 * Appends coloured solids to a mesh as vertices and triangle indices. Paint and SetPlacement set
 * state that AddVertex stamps on vertices added afterwards, so call them before the shape they are
 * meant for. Cylinder, Sphere and Torus only build a profile and leave the surface to Lathe, which
 * spins it round the y axis.
 */
#include "render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace render {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kTwoPi = 6.28318530718f;

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

void MeshBuilder::Paint(engine::Color color, float tint) {
    color_[0] = ToByte(color.r);
    color_[1] = ToByte(color.g);
    color_[2] = ToByte(color.b);
    color_[3] = ToByte(color.a);
    tint_ = std::clamp(tint, 0.0f, 1.0f);
}

// Replaces the current placement instead of adding to it. Under a stretch of 2 along x, a normal
// along (1, 1, 0) becomes (0.5, 1, 0) before it is normalised. A singular placement leaves normals
// as given, since Inverse then returns the identity.
void MeshBuilder::SetPlacement(const Mat4& placement) {
    placement_ = placement;
    // Normals go through the inverse transpose, so stretched solids keep correct shading.
    const Mat4 inverse = placement.Inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) normalPlacement_.At(r, c) = inverse.At(c, r);
}

std::uint32_t MeshBuilder::AddVertex(Vec3 position, Vec3 normal) {
    const Vec3 p = placement_.TransformPoint(position);
    const Vec3 n = normalPlacement_.TransformDirection(normal).Normalized();
    MeshVertex v{};
    v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
    v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
    std::copy(color_, color_ + 4, v.color);
    v.tint = tint_;
    out_.vertices.push_back(v);
    return static_cast<std::uint32_t>(out_.vertices.size() - 1);
}

void MeshBuilder::Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    out_.indices.insert(out_.indices.end(), {a, b, c, a, c, d});
}

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c) {
    // The corner order picks the side the normal faces: swapping two corners flips it. Each corner
    // gets its own vertex, so the face shades flat.
    const Vec3 n = Vec3::Cross(b - a, c - a).Normalized();
    const std::uint32_t ia = AddVertex(a, n);
    const std::uint32_t ib = AddVertex(b, n);
    const std::uint32_t ic = AddVertex(c, n);
    out_.indices.insert(out_.indices.end(), {ia, ib, ic});
}

void MeshBuilder::Box(Vec3 center, Vec3 size) {
    const Vec3 h = size * 0.5f;
    struct Face {
        Vec3 normal, u, v;
    };
    // Each face has four vertices of its own, so edges stay sharp. In every row u cross v is minus
    // the normal; keep that when editing, or one face would wind against the others.
    static const Face faces[6] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    auto scaled = [&h](Vec3 a) { return Vec3{a.x * h.x, a.y * h.y, a.z * h.z}; };
    for (const Face& f : faces) {
        const Vec3 c = center + scaled(f.normal);
        const Vec3 u = scaled(f.u);
        const Vec3 v = scaled(f.v);
        const std::uint32_t a = AddVertex(c - u - v, f.normal);
        const std::uint32_t b = AddVertex(c + u - v, f.normal);
        const std::uint32_t cc = AddVertex(c + u + v, f.normal);
        const std::uint32_t d = AddVertex(c - u + v, f.normal);
        Quad(a, b, cc, d);
    }
}

void MeshBuilder::Lathe(Vec3 base, std::span<const Vec2> profile, int segments, bool smooth) {
    if (profile.size() < 2 || segments < 3) return;
    const std::size_t bands = profile.size() - 1;
    // The outward normal of each band in the (radius, height) plane.
    std::vector<Vec2> bandNormal(bands);
    for (std::size_t i = 0; i < bands; ++i) {
        const Vec2 d = profile[i + 1] - profile[i];
        const float len = d.Length();
        // Turns the band's direction a quarter: a profile going up faces away from the axis, one
        // going outwards faces down. A zero normal marks a band of no length.
        bandNormal[i] = len > 0.0f ? Vec2{d.y / len, -d.x / len} : Vec2{0.0f, 0.0f};
    }
    // With smooth on, adds the neighbour's normal when the bend is under 60 degrees (dot above
    // 0.5). Both bands at a rim form the same sum, so their shading meets without a seam.
    auto normalAt = [&](std::size_t band, bool top) {
        Vec2 n = bandNormal[band];
        if (smooth) {
            const std::size_t other = top ? band + 1 : band - 1;
            // Has to be tested before other is used as an index: for band 0 the subtraction wraps
            // round.
            const bool hasOther = top ? band + 1 < bands : band > 0;
            if (hasOther && bandNormal[other].SqrLength() > 0.0f) {
                const Vec2 o = bandNormal[other];
                // Only blend gentle bends; sharp rims stay crisp.
                if (n.x * o.x + n.y * o.y > 0.5f) n = Vec2{n.x + o.x, n.y + o.y};
            }
        }
        const float len = n.Length();
        return len > 0.0f ? n * (1.0f / len) : Vec2{0.0f, 1.0f};
    };
    for (std::size_t b = 0; b < bands; ++b) {
        const Vec2 p0 = profile[b];
        const Vec2 p1 = profile[b + 1];
        // A band along the axis or of no length has no area.
        if ((p0.x <= 0.0f && p1.x <= 0.0f) || bandNormal[b].SqrLength() == 0.0f) continue;
        const Vec2 n0 = normalAt(b, false);
        const Vec2 n1 = normalAt(b, true);
        const std::uint32_t first = static_cast<std::uint32_t>(out_.vertices.size());
        // Repeats the first column at the full turn, so the quads need no wrap: with 8 segments
        // there are 18 vertices, and the last quad uses 14 to 17.
        for (int s = 0; s <= segments; ++s) {
            const float a = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(a), sn = std::sin(a);
            AddVertex(base + Vec3{p0.x * c, p0.y, p0.x * sn}, Vec3{n0.x * c, n0.y, n0.x * sn});
            AddVertex(base + Vec3{p1.x * c, p1.y, p1.x * sn}, Vec3{n1.x * c, n1.y, n1.x * sn});
        }
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t i = first + static_cast<std::uint32_t>(s) * 2;
            Quad(i, i + 2, i + 3, i + 1);
        }
    }
}

void MeshBuilder::Cylinder(Vec3 base, float radius, float height, int segments) {
    // The doubled rim points make bands of no length, which Lathe skips and never blends across,
    // so the caps keep a crisp edge.
    Lathe(base, {{0, 0}, {radius, 0}, {radius, 0}, {radius, height}, {radius, height}, {0, height}},
          segments);
}

// Sweeps a half circle from the bottom pole to the top one. It takes at least two rings to give a
// surface; four bend 45 degrees each and shade smoothly, while two bend 90 and stay faceted.
void MeshBuilder::Sphere(Vec3 center, Vec3 radii, int rings, int segments) {
    std::vector<Vec2> profile;
    profile.reserve(static_cast<std::size_t>(rings) + 1);
    for (int i = 0; i <= rings; ++i) {
        const float a =
            -kTwoPi * 0.25f + kTwoPi * 0.5f * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({std::cos(a), std::sin(a)});
    }
    const Mat4 saved = placement_;
    // Scales the unit sphere, moves it to center, then applies the caller's placement. Going
    // through SetPlacement here and when restoring keeps the normal matrix in step with
    // placement_.
    SetPlacement(saved * Mat4::Translation(center) * Mat4::Scale(radii));
    Lathe({0, 0, 0}, profile, segments, true);
    SetPlacement(saved);
}

void MeshBuilder::Torus(Vec3 center, float major, float minor, int majorSegments,
                        int minorSegments) {
    std::vector<Vec2> profile;
    profile.reserve(static_cast<std::size_t>(minorSegments) + 1);
    // Starts at the outermost point (major + minor, 0), climbs over the top (major, minor), passes
    // down the inside and returns underneath. That direction makes Lathe's normals face out of the
    // tube. With minor above major the profile would cross the axis.
    for (int i = 0; i <= minorSegments; ++i) {
        const float a =
            -kTwoPi * 0.5f + kTwoPi * static_cast<float>(i) / static_cast<float>(minorSegments);
        // Round the inside first, then the outside, going up: a closed circle in the profile.
        profile.push_back({major - minor * std::cos(a), -minor * std::sin(a)});
    }
    Lathe(center, profile, majorSegments, true);
}

}  // namespace render
