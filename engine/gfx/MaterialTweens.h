#pragma once

#include "engine/math/Color.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenProperty.h"
#include "engine/tween/TweenRequest.h"

namespace engine {

class Material;

// Tweens of a material's named values. Each property id is a property of its own: a tween of
// "_Color" replaces older tweens of "_Color" on the same material and leaves other names alone.
// Every renderer and image that uses the material shows the change.
class MaterialTweens {
  public:
    inline static constexpr TweenPropertyKind kColor{"material colour"};
    inline static constexpr TweenPropertyKind kFloat{"material float"};

    // `propertyId` from Shader::PropertyToID, e.g. Material::ColorId() for "_Color". A colour
    // the material does not have yet starts from white.
    static TweenRequest TweenColor(Material& material, int propertyId, Color to, float seconds,
                                   Ease ease);
    // A float the material does not have yet starts from 0.
    static TweenRequest TweenFloat(Material& material, int propertyId, float to, float seconds,
                                   Ease ease);
};

}  // namespace engine
