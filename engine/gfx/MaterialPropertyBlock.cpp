/*
 * Reads overrides by passing the by-value fallback as the output, which a failed lookup leaves
 * untouched, so it doubles as the result.
 */
#include "engine/gfx/MaterialPropertyBlock.h"

namespace engine {

int MaterialPropertyBlock::GetInt(int id, int fallback) const {
    values_.TryGetInt(id, fallback);
    return fallback;
}

float MaterialPropertyBlock::GetFloat(int id, float fallback) const {
    values_.TryGetFloat(id, fallback);
    return fallback;
}

Color MaterialPropertyBlock::GetColor(int id, Color fallback) const {
    values_.TryGetColor(id, fallback);
    return fallback;
}

}  // namespace engine
