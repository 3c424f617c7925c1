#pragma once

namespace engine {

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom };

// A banner's size in density-independent points.
struct AdSize {
    float width = 320.0f;
    float height = 50.0f;

    // The standard phone banner.
    static constexpr AdSize Banner() { return {320.0f, 50.0f}; }
};

}  // namespace engine
