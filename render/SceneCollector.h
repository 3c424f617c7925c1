#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "render/AnimationPlayer.h"
#include "render/Mat4.h"
#include "render/ParticleModel.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Scene;
}  // namespace engine

namespace render {

// One mesh to draw this frame, with the values its shader reads.
struct DrawItem {
    int mesh = -1;  // index into MeshLibrary::Ids()
    Mat4 model;
    engine::Color color{1, 1, 1, 1};
    float highlight = 0.0f;
    float dirt = 0.0f;
    float gloss = 0.3f;
    bool unlit = false;
    bool floorTiles = false;
    bool transparent = false;
};

// Reads what the scene shows this frame: every visible mesh with its material values and its
// animation pose, and every playing particle effect. Buffers are kept between frames.
class SceneCollector {
  public:
    SceneCollector();

    void Collect(const engine::Scene& scene, float gameDelta);

    const std::vector<DrawItem>& Items() const { return items_; }
    const std::vector<Billboard>& Particles() const { return particles_; }
    // The box around every drawn mesh's origin (for the light's shadow view).
    engine::Vec3 BoundsMin() const { return boundsMin_; }
    engine::Vec3 BoundsMax() const { return boundsMax_; }

    // The mesh index of an id, or -1.
    static int MeshIndex(std::string_view id);
    bool WasReported(std::string_view id) const;

  private:
    void AddMesh(const engine::GameObject& object, const engine::MeshRenderer& renderer, int mesh);
    void Report(std::string_view kind, std::string_view id);

    AnimationPlayer animation_;
    std::vector<DrawItem> items_;
    std::vector<Billboard> particles_;
    std::vector<std::string> reported_;
    engine::Vec3 boundsMin_{}, boundsMax_{};
};

}  // namespace render
