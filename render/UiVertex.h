#pragma once

#include <cstdint>

namespace render {

// One vertex of the UI pass, in screen pixels with y up. `kind` 0 samples the icon atlas, 1 the
// font's distance field with `outline` wide strokes (0..1) in `outlineColor`.
struct UiVertex {
    float x, y;
    float u, v;
    std::uint8_t color[4];
    std::uint8_t outlineColor[4];
    float kind;
    float outline;
};
static_assert(sizeof(UiVertex) == 32, "the GL vertex layout expects 32 bytes");

}  // namespace render
