#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace engine {
class ParticleEffect;
}

namespace render {

// One particle to draw: a camera-facing sprite.
struct Billboard {
    enum class Shape : int { Puff = 0, Star = 1, Sparkle = 2 };
    engine::Vec3 position;
    float size = 0.1f;      // world units across
    float rotation = 0.0f;  // degrees in the screen plane
    engine::Color color;
    Shape shape = Shape::Puff;
};

// The particles of an effect at its current game time, worked out from the time alone (each
// particle's start and path follow from its number), so the same time always shows the same
// particles, a paused game freezes them, and nothing is kept between frames.
class ParticleModel {
  public:
    static constexpr int kMaxPerEffect = 160;

    // Appends the live particles of a playing effect placed at `origin` facing `forward`.
    static void Emit(const engine::ParticleEffect& effect, engine::Vec3 origin,
                     engine::Vec3 forward, std::vector<Billboard>& out);
    // Whether the effect id is one of docs/meshes.md's (others draw as rising puffs).
    static bool Knows(std::string_view effect);
};

}  // namespace render
