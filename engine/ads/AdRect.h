#pragma once

namespace engine {

// A screen rectangle in pixels, origin at the bottom-left corner, y up.
struct AdRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

}  // namespace engine
